/* A small Windows program that stands in for Tarnel FB in the tests under Wine.
 *
 * It reads WIDTH, HEIGHT, LEFT, TOP and STATE from section MAINWINDOW of
 * %APPDATA%\BRELMOK\Tarnel\tarnel_fb.ini through the profile functions, opens its
 * top-level window "Tarnel FB" there and writes one line
 *   RECT <left> <top> <right> <bottom> STATE <0|2>
 * from GetWindowRect and IsZoomed to the file named by argv[1] (stdout when absent).
 * Then it runs its message loop until closed or killed, or quits after argv[2] seconds.
 * A value is "0x" hexadecimal or decimal; anything unreadable takes its default. */
#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif
#include <windows.h>
#include <shlobj.h>
#include <stdio.h>
#include <stdlib.h>
#include <wchar.h>

#define QUIT_TIMER 1

/* Reads text as a 32-bit whole number: "0x"/"0X" and up to eight hexadecimal digits
 * (the number's 32-bit pattern), or decimal digits with an optional sign. Anything else
 * gives fallback. */
static long ParseValue(const wchar_t *text, long fallback)
{
    int hex = wcslen(text) > 2 && text[0] == L'0' && (text[1] == L'x' || text[1] == L'X');
    unsigned long long limit = hex ? 0xFFFFFFFFull : 0x7FFFFFFFull;
    unsigned long long value = 0;
    int base = hex ? 16 : 10;
    int negative = 0;
    size_t pos = hex ? 2 : 0;
    if (!hex && (text[0] == L'+' || text[0] == L'-')) {
        negative = text[0] == L'-';
        limit += negative;
        ++pos;
    }
    if (text[pos] == L'\0')
        return fallback;
    for (; text[pos] != L'\0'; ++pos) {
        wchar_t c = text[pos];
        int d = -1;
        if (c >= L'0' && c <= L'9')
            d = c - L'0';
        else if (c >= L'a' && c <= L'f')
            d = c - L'a' + 10;
        else if (c >= L'A' && c <= L'F')
            d = c - L'A' + 10;
        if (d < 0 || d >= base)
            return fallback;
        value = value * base + (unsigned long long)d;
        if (value > limit)
            return fallback;
    }
    if (hex)
        return (long)(int)(unsigned int)value;
    return (long)(negative ? -(long long)value : (long long)value);
}

/* Reads one value of section MAINWINDOW from the file at path. */
static long ReadValue(const wchar_t *path, const wchar_t *key, long fallback)
{
    wchar_t text[64];
    GetPrivateProfileStringW(L"MAINWINDOW", key, L"", text, 64, path);
    return ParseValue(text, fallback);
}

static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM w, LPARAM l)
{
    if (message == WM_TIMER && w == QUIT_TIMER) {
        DestroyWindow(window);
        return 0;
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, w, l);
}

int wmain(int argc, wchar_t **argv)
{
    wchar_t appData[MAX_PATH];
    wchar_t path[MAX_PATH + 64];
    WNDCLASSW windowClass;
    HINSTANCE instance = GetModuleHandleW(NULL);
    HWND window;
    RECT rect;
    MSG message;
    FILE *out = stdout;
    long width, height, left, top, state;

    if (FAILED(SHGetFolderPathW(NULL, CSIDL_APPDATA, NULL, 0, appData))) {
        fwprintf(stderr, L"no APPDATA folder\n");
        return 1;
    }
    swprintf(path, MAX_PATH + 64, L"%ls\\BRELMOK\\Tarnel\\tarnel_fb.ini", appData);
    width = ReadValue(path, L"WIDTH", 1150);
    height = ReadValue(path, L"HEIGHT", 900);
    left = ReadValue(path, L"LEFT", 0);
    top = ReadValue(path, L"TOP", 0);
    state = ReadValue(path, L"STATE", 0);

    ZeroMemory(&windowClass, sizeof windowClass);
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(NULL, (LPCWSTR)IDC_ARROW);
    windowClass.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    windowClass.lpszClassName = L"TarnelFbStandIn";
    if (!RegisterClassW(&windowClass))
        return 1;
    window = CreateWindowExW(0, L"TarnelFbStandIn", L"Tarnel FB", WS_OVERLAPPEDWINDOW, left, top,
                             width, height, NULL, NULL, instance, NULL);
    if (!window)
        return 1;
    ShowWindow(window, state == 2 ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    UpdateWindow(window);

    GetWindowRect(window, &rect);
    if (argc > 1 && argv[1][0] != L'\0') {
        out = _wfopen(argv[1], L"w");
        if (!out)
            return 1;
    }
    fprintf(out, "RECT %ld %ld %ld %ld STATE %d\n", (long)rect.left, (long)rect.top,
            (long)rect.right, (long)rect.bottom, IsZoomed(window) ? 2 : 0);
    fflush(out);
    if (out != stdout)
        fclose(out);

    if (argc > 2)
        SetTimer(window, QUIT_TIMER, (UINT)(_wtoi(argv[2]) * 1000), NULL);
    while (GetMessageW(&message, NULL, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

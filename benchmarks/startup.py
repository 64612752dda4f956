#!/usr/bin/env python3
"""Start-up benchmark of the settings window against a plain Qt Widgets window.

Measures, over repeated runs, the time from process start (fork) to the first painted
frame, the peak resident memory at that moment and the CPU time of the whole run, for:
  baseline  - a plain window with the same controls in the default font and style,
              without a window icon or button glyphs,
  okno      - the settings window with a small settings file,
  okno-14MB - the settings window with a 14 MB settings file,
  okno-wine - the settings window in a home with two Wine prefixes (registries of Wine's
              usual size), one of them holding the settings file that is found,
  outline-4000 / outline-max - the settings window with the outline on the desktop
              showing round a 4000x4000 window at 0,0 / a maximized window (the whole
              screen); their peak memory is taken once the outline has painted,
and the time of copying the 14 MB file, the yardstick for loading it. The variants run
in turn, so that a change of load on the machine affects them alike.
Usage: startup.py BUILD_DIR BIG_INI [RUNS]
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def run_once(exe, env):
    """Returns the time to the first frame (ms), the peak RSS (KiB), the extra figure (ms)
    and the CPU time the process used in all (ms, user + system). exe is a list: the
    program and its arguments."""
    start = time.monotonic_ns()
    proc = subprocess.Popen(exe, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            text=True)
    stdout, stderr = proc.stdout.read(), proc.stderr.read()
    _, status, usage = os.wait4(proc.pid, 0)
    proc.returncode = os.waitstatus_to_exitcode(status)
    if proc.returncode != 0 or not stdout.strip():
        raise RuntimeError(f"{exe} failed: {stderr}")
    frame_ns, rss_kib, extra = (int(v) for v in stdout.split()[:3])
    cpu_ms = (usage.ru_utime + usage.ru_stime) * 1e3
    return (frame_ns - start) / 1e6, rss_kib, extra / 1e6, cpu_ms


def config_with(ini_source):
    root = tempfile.mkdtemp(prefix="okno-bench-")
    folder = os.path.join(root, "BRELMOK", "Tarnel")
    os.makedirs(folder)
    target = os.path.join(folder, "tarnel_fb.ini")
    if ini_source:
        shutil.copyfile(ini_source, target)
    else:
        with open(target, "w") as f:
            f.write("[MAINWINDOW]\r\nWIDTH=1150\r\nHEIGHT=900\r\nLEFT=0\r\nTOP=0\r\nSTATE=0\r\n")
    return root


def wine_home():
    """A home folder with ~/.wine holding the companion's file and a winetricks prefix
    without it; each user.reg about as large as a new prefix's (25 KB)."""
    home = tempfile.mkdtemp()
    lines = ["WINE REGISTRY Version 2", "", "#arch=win64"]
    for k in range(60):
        lines += ["", f"[Software\\\\Vendor{k}\\\\Settings] 1797157874", "#time=1dd8aed1480922c"]
        lines += [f'"Value{v}"="C:\\\\users\\\\ola\\\\AppData\\\\Roaming\\\\Vendor{k}"'
                  for v in range(6)]
    lines += ["", "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Explorer\\\\Shell Folders] 1",
              '"AppData"="C:\\\\users\\\\ola\\\\AppData\\\\Roaming"', ""]
    for prefix, with_file in ((".wine", True), (".local/share/wineprefixes/other", False)):
        root = os.path.join(home, prefix)
        os.makedirs(os.path.join(root, "dosdevices"))
        os.makedirs(os.path.join(root, "drive_c", "users", "ola"))
        os.symlink("../drive_c", os.path.join(root, "dosdevices", "c:"))
        with open(os.path.join(root, "user.reg"), "w") as f:
            f.write("\n".join(lines))
        if with_file:
            folder = os.path.join(root, "drive_c/users/ola/AppData/Roaming/BRELMOK/Tarnel")
            os.makedirs(folder)
            with open(os.path.join(folder, "tarnel_fb.ini"), "wb") as f:
                f.write(b"[MAINWINDOW]\r\nWIDTH=1300\r\n")
    return home


def copy_ms(src, runs):
    times = []
    with tempfile.TemporaryDirectory() as d:
        for i in range(runs):
            dst = os.path.join(d, f"copy{i}")
            start = time.monotonic_ns()
            subprocess.run(["cp", src, dst], check=True)
            times.append((time.monotonic_ns() - start) / 1e6)
            os.remove(dst)
    return statistics.median(times)


def main():
    build, big_ini = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 20
    base_env = dict(os.environ)
    small_cfg, big_cfg = config_with(None), config_with(big_ini)
    home, wine_cfg = wine_home(), tempfile.mkdtemp()  # no native file: one file is found
    okno = os.path.join(build, "benchmarks", "startup_okno")
    variants = [
        ("baseline", [os.path.join(build, "benchmarks", "startup_baseline")], small_cfg),
        ("okno", [okno], small_cfg),
        ("okno-14MB", [okno], big_cfg),
        ("okno-wine", [okno], wine_cfg),
        ("outline-4000", [okno, "--outline=4000x4000"], small_cfg),
        ("outline-max", [okno, "--outline=maximized"], small_cfg),
    ]
    results = {name: [] for name, _, _ in variants}
    def env(name, cfg):
        return dict(base_env, XDG_CONFIG_HOME=cfg, **({"HOME": home} if name == "okno-wine" else {}))
    for name, exe, cfg in variants:  # warm-up: fonts, libraries, page cache
        run_once(exe, env(name, cfg))
    for _ in range(runs):
        for name, exe, cfg in variants:
            results[name].append(run_once(exe, env(name, cfg)))
    shutil.rmtree(home)
    shutil.rmtree(wine_cfg)
    shutil.rmtree(small_cfg)
    shutil.rmtree(big_cfg)

    med = {n: tuple(statistics.median(r[i] for r in rs) for i in range(4))
           for n, rs in results.items()}
    print(f"runs per variant: {runs} (medians); platform: {os.environ.get('QT_QPA_PLATFORM', 'xcb')}")
    print(f"{'variant':<12} {'first frame ms':>15} {'peak RSS MiB':>13} {'FormCreate ms':>14} "
          f"{'CPU ms':>7}")
    for n, (ms, rss, create, cpu) in med.items():
        print(f"{n:<12} {ms:>15.1f} {rss / 1024:>13.1f} {create:>14.2f} {cpu:>7.1f}")
    cp = copy_ms(big_ini, runs)
    b, o, big = med["baseline"], med["okno"], med["okno-14MB"]
    out4k, outmax = med["outline-4000"], med["outline-max"]
    print(f"cp of the 14 MB file: {cp:.2f} ms")
    print(f"time   okno/baseline: {o[0] / b[0]:.3f} (goal <= 1.10)")
    print(f"memory okno/baseline: {o[1] / b[1]:.3f} (goal <= 1.10)")
    print(f"time   okno-wine/baseline: {med['okno-wine'][0] / b[0]:.3f} (goal <= 1.10; two "
          f"prefixes searched, one file found)")
    print(f"memory with the outline showing / baseline: 4000x4000 {out4k[1] / b[1]:.3f}, "
          f"maximized {outmax[1] / b[1]:.3f} (goal <= 1.05)")
    print(f"CPU    okno/baseline: {o[3] / b[3]:.3f} (whole run, user + system; less "
          f"sensitive to other load than the time)")
    print(f"14 MB load (FormCreate) / cp: {big[2] / cp:.2f} (goal <= 3)")
    print(f"14 MB first-frame delay over small file: {big[0] - o[0]:.1f} ms "
          f"({(big[0] - o[0]) / cp:.2f} x cp)")


if __name__ == "__main__":
    main()

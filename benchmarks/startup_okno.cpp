// The program entry of okno_tarnel (from the application object on), plus a watcher
// that reports the first painted frame. The third figure is the time FormCreate took
// (loading the settings).

#include "benchmarks/first_frame.h"
#include "editor/okno_tarnel_u.h"
#include "platform/controls/glyphs.h"
#include "platform/controls/t_application.h"

namespace {

class TimedForm : public TForm1 {
 public:
  long long createNs = 0;
  void FormCreate() override {
    const long long start = MonotonicNs();
    TForm1::FormCreate();
    createNs = MonotonicNs() - start;
  }
};

}  // namespace

int main(int argc, char** argv) {
  TApplication app(argc, argv);
  Application->Initialize();
  Application->MainFormOnTaskBar = true;
  // Desktops find the window's menu entry (and its icon) by this name; on Wayland it is
  // the window's application id.
  QGuiApplication::setDesktopFileName(QStringLiteral("pl.brelmok.okno_tarnel"));
  QApplication::setWindowIcon(PngIcon({":/okno/okno_tarnel.png"}));
  TimedForm* form = nullptr;
  Application->CreateForm(form);
  FirstFrameWatcher watcher(form, form->createNs);
  return Application->Run();
}

// The program entry of okno_tarnel, unchanged, plus a watcher that reports the first
// painted frame. The third figure is the time FormCreate took (loading the settings).

#include "benchmarks/first_frame.h"
#include "editor/okno_tarnel_u.h"
#include "platform/glyphs.h"
#include "platform/t_application.h"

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
  QApplication::setWindowIcon(PngIcon({":/okno/okno_tarnel.png"}));
  TimedForm* form = nullptr;
  Application->CreateForm(form);
  FirstFrameWatcher watcher(form, form->createNs);
  return Application->Run();
}

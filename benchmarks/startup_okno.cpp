// The program entry of okno_tarnel (from the choice of the settings file on), plus a watcher
// that reports the first painted frame. The third figure is the time FormCreate took
// (loading the settings).
//
// With an argument, it reports instead once the outline on the desktop is showing and
// painted, for its memory: "--outline=4000x4000" frames a 4000x4000 window at 0,0, and
// "--outline=maximized" a maximized one (which frames the whole screen).
#include <QTimer>
#include <QWindow>
#include <cstring>

#include "editor/preview/window_outline.h"
#include "editor/preview/window_preview.h"
#include "editor/window/okno_tarnel_u.h"
#include "editor/wine/target_start.h"
#include "editor/wine/window_target.h"
#include "first_frame.h"
#include "platform/controls/glyphs.h"
#include "platform/controls/t_application.h"
#include "platform/controls/t_combo_box.h"
#include "platform/controls/t_spin_edit.h"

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

// After the window's first frame: puts the focus in the width field, which shows the
// outline, and waits until all its windows are exposed and have had time to paint.
void ShowOutline(TimedForm* Form, bool Maximized) {
  Form->Wse->SetValue(4000);
  Form->Hse->SetValue(4000);
  Form->LeftSe->SetValue(0);
  Form->Topse->SetValue(0);
  Form->StateCb->SetItemIndex(Maximized ? 2 : 0);
  Form->activateWindow();
  Form->Wse->setFocus();
  auto* poll = new QTimer(Form);
  const long long deadline = MonotonicNs() + 5'000'000'000LL;
  QObject::connect(poll, &QTimer::timeout, Form, [=] {
    const WindowOutline* outline = Form->findChild<WindowPreview*>()->Outline();
    bool exposed = outline && outline->IsShown() && !outline->Windows().empty();
    if (exposed) {
      for (QWindow* w : outline->Windows()) exposed = exposed && w->isExposed();
    }
    if (!exposed && MonotonicNs() < deadline) return;
    poll->stop();
    if (!exposed) {
      std::fprintf(stderr, "the outline did not show\n");
      QCoreApplication::exit(1);
      return;
    }
    QTimer::singleShot(200, [] { ReportAndQuit(0); });
  });
  poll->start(10);
}

}  // namespace

int main(int argc, char** argv) {
  const TargetStart target = StartWithTarget("", "", true);
  TApplication app(argc, argv);
  Application->Initialize();
  Application->MainFormOnTaskBar = true;
  // Desktops find the window's menu entry (and its icon) by this name; on Wayland it is
  // the window's application id.
  QGuiApplication::setDesktopFileName(QStringLiteral("pl.brelmok.okno_tarnel"));
  QApplication::setWindowIcon(PngIcon({":/okno/okno_tarnel.png"}));
  if (const auto status = FinishWindowTarget(target)) return *status;
  TimedForm* form = nullptr;
  Application->CreateForm(form);
  const char* outline =
      argc > 1 && std::strncmp(argv[1], "--outline=", 10) == 0 ? argv[1] + 10 : nullptr;
  if (!outline) {
    FirstFrameWatcher watcher(form, form->createNs);
    return Application->Run();
  }
  const bool maximized = std::strcmp(outline, "maximized") == 0;
  FirstFrameWatcher watcher(form, 0, [form, maximized] { ShowOutline(form, maximized); });
  return Application->Run();
}

#include "platform/controls/t_application.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <QMessageBox>

#include "platform/controls/t_form.h"
#include "platform/controls/units.h"

TApplication* Application = nullptr;

namespace {

// Name of the locale whose numbers the system gives the program, read as Qt reads it on
// Linux: LC_ALL, else LC_NUMERIC, else LANG.
QString SystemNumberLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const QString name = qEnvironmentVariable(variable);
    if (!name.isEmpty()) return name;
  }
  return QStringLiteral("C");
}

// The system's number and date formats as they are now. QLocale::system() shares Qt's
// system-locale data, which Qt rewrites in place whenever it reads the system's regional
// settings again, so a copy that nothing rewrites is returned instead; it is taken only
// when its numbers, dates and times match the system's (else the system locale itself).
QLocale SystemFormatsNow() {
  const QLocale system = QLocale::system();
  QLocale copy(SystemNumberLocaleName());
  copy.setNumberOptions(system.numberOptions());
  const auto sample = [](const QLocale& locale) {
    return locale.toString(-1234567.5, 'f', 1) + locale.dateTimeFormat(QLocale::LongFormat) +
           locale.dateTimeFormat(QLocale::ShortFormat);
  };
  return sample(copy) == sample(system) ? copy : system;
}

}  // namespace

TApplication::TApplication(int& argc, char** argv) : qtApp(argc, argv) {
  QLocale::setDefault(SystemFormatsNow());
  Application = this;
  qtApp.installEventFilter(this);
  SetHandlerErrorBox([this](const std::exception& E) { ShowException(E); });
  InitializeUnits();
}

TApplication::~TApplication() {
  for (auto it = forms.rbegin(); it != forms.rend(); ++it) delete it->data();
  forms.clear();
  FinalizeUnits();
  qtApp.removeEventFilter(this);
  SetHandlerErrorBox({});
  Application = nullptr;
}

void TApplication::Initialize() {}

TForm* TApplication::MainForm() const { return mainForm.data(); }

int TApplication::Run() {
  if (!mainForm) return 0;
  mainForm->show();
  return qtApp.exec();
}

QString TApplication::Title() const {
  return ApplicationTitleFor(QCoreApplication::applicationFilePath());
}

void TApplication::ShowException(const std::exception& E) {
  const QPointer<QWidget> owner = QApplication::activeWindow();
  QMessageBox box(QMessageBox::Critical, Title(), ErrorBoxText(QString::fromUtf8(E.what())),
                  QMessageBox::Ok, owner);
  box.setTextFormat(Qt::PlainText);
  box.exec();
  // The window the box stood over takes the keyboard again, whatever the window
  // manager does, so that it stays usable right away.
  if (owner && owner->isVisible()) owner->activateWindow();
}

void TApplication::InvokeHandler(const std::function<void()>& Handler) noexcept {
  RunGuarded(Handler, [this](const std::exception& E) { ShowException(E); });
}

bool TApplication::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == &qtApp && Event->type() == QEvent::LocaleChange && UpdateFormatSettings)
    QLocale::setDefault(SystemFormatsNow());
  return QObject::eventFilter(Watched, Event);
}

void TApplication::AdoptForm(TForm* Form) {
  forms.emplace_back(Form);
  if (!mainForm) mainForm = Form;
  Form->DoCreate();
}

QString ErrorBoxText(const QString& Message) {
  if (!Message.isEmpty() && Message.back().unicode() > u'.') return Message + u'.';
  return Message;
}

QString ApplicationTitleFor(const QString& ExePath) {
  QString name = ExePath.mid(ExePath.lastIndexOf(u'/') + 1);
  const qsizetype dot = name.indexOf(u'.');
  if (dot >= 0) name.truncate(dot);
  return name.left(1) + name.mid(1).toLower();
}

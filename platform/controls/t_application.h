// The application object: owns the Qt application and the main window, runs the
// message loop and shows the standard error report for errors raised by handlers (it
// installs that error box in the handler guard while it exists).
#ifndef OKNO_PLATFORM_CONTROLS_T_APPLICATION_H
#define OKNO_PLATFORM_CONTROLS_T_APPLICATION_H

#include <QApplication>
#include <QPointer>
#include <QString>
#include <exception>
#include <functional>
#include <vector>

#include "platform/controls/handler_guard.h"

class TForm;

class TApplication : public QObject {
  Q_OBJECT
 public:
  // Creates the Qt application (Qt's standard options pass through argc/argv), makes a
  // fixed copy of the system's current formats the default locale, then runs the
  // registered units' start-ups.
  TApplication(int& argc, char** argv);
  // Destroys the forms still alive (the main window among them), then runs the units'
  // shutdowns in reverse order.
  ~TApplication() override;

  // Prepares the application for CreateForm; kept for the program entry's order of steps.
  void Initialize();

  // Creates a form of class T with this object as owner and stores it in Ref; the first
  // form created becomes the main window. The form's OnCreate handler runs inside.
  template <class T>
  void CreateForm(T*& Ref) {
    Ref = new T();
    AdoptForm(Ref);
  }

  // Shows the main window and runs the message loop until it has closed.
  // Returns the process exit code; 0 at once when no form has been created.
  int Run();

  // Title of the error box: the executable's file name up to its first dot, letters
  // after the first in lower case.
  QString Title() const;

  // Shows E's message (UTF-8, as plain text) in the standard error box over the active
  // window: error icon, OK button, this application's Title, a full stop appended when
  // the message's last character's code is above that of '.'. Returns when the user has
  // closed the box.
  void ShowException(const std::exception& E);

  // Runs Handler, catching any error it raises and showing it with ShowException (an
  // error that is no std::exception as "Unknown error"), so that no exception crosses
  // Qt's frames. While this object exists, the handler guard's InvokeHandler does the same.
  void InvokeHandler(const std::function<void()>& Handler) noexcept;

  // True (the default): a locale-change event makes the system's current locale the
  // default locale. False: the locale read at start stays in force for the whole run.
  bool UpdateFormatSettings = true;
  // The main window carries its own taskbar button. Every top-level window on Linux
  // does, so this only records the request.
  bool MainFormOnTaskBar = false;

  // The first form created while it is alive; null before that or after it is gone.
  TForm* MainForm() const;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  // Takes ownership of Form, makes it the main window when there is none, and runs its
  // OnCreate handler.
  void AdoptForm(TForm* Form);

  QApplication qtApp;
  QPointer<TForm> mainForm;
  std::vector<QPointer<TForm>> forms;
};

// The one application object, set while it exists.
extern TApplication* Application;

// Returns the text the error box shows for Message: Message with a full stop appended
// when its last character's code is above that of '.'.
QString ErrorBoxText(const QString& Message);

// Returns the application title for an executable file path: the file name up to its
// first dot, all letters after the first in lower case.
QString ApplicationTitleFor(const QString& ExePath);

#endif  // OKNO_PLATFORM_CONTROLS_T_APPLICATION_H

#pragma once

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

namespace tulve::ui {

// Thrown once the error that ends a user action has been shown to the user: it carries the
// action's end past every procedure on the way out. It is deliberately not a std::exception,
// so that no procedure's own error handler catches it and shows it again.
struct ActionStopped {};

enum class Buttons { Ok, OkCancel, RetryCancel, YesNo, YesNoCancel, AbortRetryIgnore };
enum class Icon { None, Critical, Question, Exclamation, Information };
enum class Answer { Ok, Cancel, Retry, Yes, No, Abort, Ignore };

// One message box as the user sees it. The caller resolves the title: the program's own
// texts never reach this layer without one.
struct Message {
    QString text;
    QString title;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
};

struct FileDialogSpec {
    QString title;
    QString folder;                // initial folder
    QString fileName;              // initial file name
    QStringList filters;           // "TULVE Database (*.mdb)"
    QString defaultSuffix;         // added to a typed name that has none, like "xls"
    // A save dialog asks before it returns the name of an existing file; a caller that asks
    // its own question about such a name turns the dialog's off, so that it is asked once.
    bool confirmOverwrite = true;
};

// The seam through which the program shows message boxes and the common file and folder
// dialogs. The application uses QtDialogs (platform/ui/qt_seams.h); tests script the answers and read what was shown.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual Answer message(const Message& m) = 0;
    // Each returns the chosen path, or an empty string when the user cancelled.
    virtual QString openFile(const FileDialogSpec& request) = 0;
    virtual QString saveFile(const FileDialogSpec& request) = 0;
    virtual QString browseFolder(const QString& title, const QString& folder) = 0;
    // Sounds the system's bell.
    virtual void beep() = 0;
};

// Records every message and answers from scripted queues. A message with no scripted answer
// gets the first button's answer (Ok, Retry, Yes, Abort); a file or folder dialog with no
// scripted answer is cancelled. A message callback, when set, runs before the answer is
// chosen (tests use it to change the world while a message is up, such as putting a file
// back before Retry).
class ScriptedDialogs : public Dialogs {
public:
    Answer message(const Message& m) override;
    QString openFile(const FileDialogSpec& request) override;
    QString saveFile(const FileDialogSpec& request) override;
    QString browseFolder(const QString& title, const QString& folder) override;
    void beep() override;

    void answer(Answer a) { answers.push_back(a); }
    void choosePath(const QString& path) { paths.push_back(path); }

    std::vector<Message> shown;
    std::vector<FileDialogSpec> fileDialogs;
    std::deque<Answer> answers;
    std::deque<QString> paths;
    std::function<void(const Message&)> onMessage;
    int beeps = 0;

    QStringList texts() const;
    void clear() { shown.clear(); fileDialogs.clear(); answers.clear(); paths.clear(); }
};

}  // namespace tulve::ui

/*
 * The scripted side of the dialog seam. Every call is recorded before it is answered, so a test
 * can check what was shown even when the queue ran dry. Answers and paths are taken from the front
 * of their queues, in call order.
 */
#include "platform/ui/dialogs.h"

namespace tulve::ui {

namespace {

// Gives the answer of the leftmost button, which QtDialogs makes the default. An unscripted
// message is answered as if the user pressed Enter.
Answer firstAnswer(Buttons buttons) {
    switch (buttons) {
    case Buttons::Ok:
    case Buttons::OkCancel: return Answer::Ok;
    case Buttons::RetryCancel: return Answer::Retry;
    case Buttons::YesNo:
    case Buttons::YesNoCancel: return Answer::Yes;
    case Buttons::AbortRetryIgnore: return Answer::Abort;
    }
    return Answer::Ok;
}

}  // namespace

Answer ScriptedDialogs::message(const Message& m) {
    shown.push_back(m);
    if (onMessage)
        onMessage(m);
    if (answers.empty())
        return firstAnswer(m.buttons);
    const Answer a = answers.front();
    answers.pop_front();
    return a;
}

// Save and folder dialogs come through here too, so all three share one paths queue and one record
// list, in call order.
QString ScriptedDialogs::openFile(const FileDialogSpec& request) {
    fileDialogs.push_back(request);
    if (paths.empty())
        return {};
    QString path = paths.front();
    paths.pop_front();
    return path;
}

QString ScriptedDialogs::saveFile(const FileDialogSpec& request) {
    return openFile(request);
}

QString ScriptedDialogs::browseFolder(const QString& title, const QString& folder) {
    // A folder request is recorded as a spec with only the title and folder set.
    FileDialogSpec request;
    request.title = title;
    request.folder = folder;
    return openFile(request);
}

void ScriptedDialogs::beep() {
    ++beeps;
}

QStringList ScriptedDialogs::texts() const {
    QStringList result;
    for (const Message& m : shown)
        result << m.text;
    return result;
}

}  // namespace tulve::ui

/*
 * Builds the about box, the help viewer and the wait windows as form models. Each constructor adds
 * named controls with captions and geometry, sets the default and cancel buttons, and ties click
 * handlers to member functions. The about box starts its timer on load. It then hides itself on
 * the first tick, a click or a key, and unloads on OK. The help viewer loads a file into a locked
 * rich-text box and shows it through the host.
 */
#include "core/small_windows.h"

#include "core/session.h"

#include <QFile>

namespace tulve {

using forms::Kind;

namespace {

// Adds a named label with its caption and position and returns it, so the caller can set more,
// such as lblTitle's bold font.
forms::Control& label(forms::Form& f, const char* name, const QString& caption, forms::Geometry g) {
    forms::Control& c = f.add(Kind::Label, QString::fromLatin1(name));
    c.setCaption(caption);
    c.setGeometry(g);
    return c;
}

forms::Control& button(forms::Form& f, const char* name, const QString& caption, forms::Geometry g) {
    forms::Control& c = f.add(Kind::Button, QString::fromLatin1(name));
    c.setCaption(caption);
    c.setGeometry(g);
    return c;
}

}  // namespace

AboutBox::AboutBox(Session& s) : s_(s), form_(QStringLiteral("frmAbout"), forms::FormStyle::Dialog) {
    form_.setSize(5730, 3540);
    // The program's emblem, as the window shows it (the window layer draws the picture).
    forms::Control& icon = form_.add(forms::Kind::Picture, QStringLiteral("picIcon"));
    icon.setCaption(kEmblemPicture);
    icon.setGeometry({240, 240, 720, 720});
    // Form_Load replaces this caption with kApplicationTitle.
    label(form_, "lblTitle", QStringLiteral("TULVE-2017"), {1050, 240, 4400, 480}).setFontBold(true);
    label(form_, "lblDescription", QStringLiteral("VESK Marenholt Offshore Inventory (TULVE-2017)"),
          {1050, 840, 4400, 600});
    label(form_, "lblVersion", QStringLiteral("Version 1.0.5 November 2016 Update"), {1050, 1560, 4400, 300});
    label(form_, "Label1", QStringLiteral("Windows XP/Vista/7/8/10"), {1050, 1920, 4400, 300});
    forms::Control& ok = button(form_, "cmdOK", QStringLiteral("OK"), {4080, 2760, 1260, 375});
    // OK is both the default and the cancel button, so Enter and Escape unload the window just as
    // a click on OK does.
    form_.defaultButton = QStringLiteral("cmdOK");
    form_.cancelButton = QStringLiteral("cmdOK");
    ok.onClick.push_back([this] { cmdOK_Click(); });
    form_.onClick.push_back([this] { Form_Click(); });
    form_.onKeyPress.push_back([this](int&) { Form_KeyPress(); });

    // The timer repeats, but tmrAbout_Timer stops it on its first tick, so it fires once per
    // start, 4000 ms after Form_Load.
    timer_.setSingleShot(false);
    timer_.setInterval(4000);
    connect(&timer_, &QTimer::timeout, this, [this] { tmrAbout_Timer(); });
    Form_Load();
}

void AboutBox::Form_Load() {
    form_[QStringLiteral("lblTitle")].setCaption(kApplicationTitle);
    timer_.start();   // runs from the moment the window is loaded
}

void AboutBox::tmrAbout_Timer() {
    timer_.stop();
    form_.hide();
}

// A click or a key only hides the window and leaves it loaded; only cmdOK_Click unloads it.
void AboutBox::Form_Click() {
    form_.hide();
    timer_.stop();
}

void AboutBox::Form_KeyPress() {
    timer_.stop();
    form_.hide();
}

void AboutBox::cmdOK_Click() {
    timer_.stop();
    form_.unload();
}

HelpWindow::HelpWindow(Session& s) : s_(s), form_(QStringLiteral("frmHelp"), forms::FormStyle::Dialog) {
    form_.setCaption(QStringLiteral("TULVE Help"));
    form_.setSize(9000, 7200);
    forms::Control& text = form_.add(Kind::RichText, QStringLiteral("rtfHelp"));
    text.setGeometry({120, 120, 8640, 6000});
    text.setLocked(true);
    forms::Control& close = button(form_, "cmdClose", QStringLiteral("Close"), {7560, 6240, 1200, 375});
    form_.defaultButton = QStringLiteral("cmdClose");
    form_.cancelButton = QStringLiteral("cmdClose");
    close.onClick.push_back([this] { cmdClose_Click(); });
}

void HelpWindow::showFile(const QString& path) {
    QFile f(path);
    // A missing or unreadable file throws before the text box, shownFile() or the screen changes.
    if (!f.open(QIODevice::ReadOnly))
        throw HelpFileMissing();
    // The rich-text box holds the file's RTF source; the window shows it formatted.
    form_[QStringLiteral("rtfHelp")].setText(QString::fromLatin1(f.readAll()));
    file_ = path;
    s_.services.host.show(form_);
}

void HelpWindow::cmdClose_Click() {
    form_.hide();
}

void LayOutWaitWindow(forms::Form& form, const QString& firstLine) {
    form.setCaption(QStringLiteral("TULVE"));
    form.setSize(3600, 1500);
    forms::Control& line1 = form.add(forms::Kind::Label, QStringLiteral("lblWait1"));
    line1.setCaption(firstLine);
    line1.setGeometry({360, 240, 2880, 300});
    forms::Control& line2 = form.add(forms::Kind::Label, QStringLiteral("lblWait2"));
    line2.setCaption(QStringLiteral("Please Wait..."));
    line2.setGeometry({360, 660, 2880, 300});
}

void ShowWaitWindow(forms::WindowHost& host, forms::Form& form) {
    host.show(form);
    // Returns once the window is painted or once kWaitWindowPaintLimitMs has passed.
    host.waitUntilPainted(form, kWaitWindowPaintLimitMs);
}

}  // namespace tulve

/*
 * Drives the program's windows through the scripted host. Each dialog helper first stores a script
 * in host.scripts under the dialog's form name, and then clicks the control that opens that
 * dialog. The script therefore has to be in place before the click. The constructor builds the
 * core fixture first, then the main window layer on its session, and finally registers the
 * equipment modules with that session.
 */
#include "tests/support/app_fixture.h"

#include "equipment/equipment_types.h"

namespace tulve::test {

AppFixture::AppFixture(forms::WindowHost* shownBy) : CoreFixture(shownBy), windows(s) {
    RegisterEquipmentModules(s);
}

void AppFixture::fillValidRegistration(forms::Form& f) {
    f[QStringLiteral("txtUserID")].setText(QStringLiteral("12345"));
    f[QStringLiteral("txtUSER_Company")].setText(QStringLiteral("Gulf Operator"));
    f[QStringLiteral("txtUSER_Address1")].setText(QStringLiteral("1 Harbour Road"));
    f[QStringLiteral("txtUSER_City")].setText(QStringLiteral("Marenholt"));
    f[QStringLiteral("txtUSER_State")].setText(QStringLiteral("LA"));
    f[QStringLiteral("txtUSER_Zip")].setText(QStringLiteral("70112"));
    f[QStringLiteral("txtUSER_Contact")].setText(QStringLiteral("Pat Doe"));
    f[QStringLiteral("txtUSER_Email")].setText(QStringLiteral("pat@example.com"));
}

// The stored script is kept under "frmNewUser" and replaces any earlier script there. It copies
// fill, runs it on the form, then clicks OK.
void AppFixture::registerWith(std::function<void(forms::Form&)> fill) {
    host.scripts[QStringLiteral("frmNewUser")] = [fill](forms::Form& f) {
        fill(f);
        f[QStringLiteral("cmdOK")].click();
    };
}

void AppFixture::runMenu(const char* menu, const QString& dialog, std::function<void(forms::Form&)> script) {
    // The script is moved into the closure, so the caller's copy is left empty.
    host.scripts[dialog] = [script = std::move(script)](forms::Form& f) {
        script(f);
        // If the script already closed the form, for example with OK, Cancel is skipped, so the
        // form is never clicked after it has unloaded.
        if (f.loaded())
            f[QStringLiteral("cmdCANCEL")].click();
    };
    // menu names a control on the main form and is read as Latin-1.
    windows.mainForm()[QString::fromLatin1(menu)].click();
}

void AppFixture::saveOperatorContact(const QString& contact) {
    forms::Form& main = windows.mainForm();
    forms::TreeView& tree = main.tree(QStringLiteral("tvwTree"));
    // This selects the first root of the tree, so it assumes the tree has at least one root.
    tree.nodeClick(tree.roots().front());
    main[QStringLiteral("cmdEdit")].click();
    // These are the same address values that fillValidRegistration uses.
    for (const auto& [box, text] : {std::pair{"txtUSER_Address1", "1 Harbour Road"},
                                    {"txtUSER_City", "Marenholt"},
                                    {"txtUSER_State", "LA"},
                                    {"txtUSER_Zip", "70112"}})
        main[QString::fromLatin1(box)].setText(QString::fromLatin1(text));
    main[QStringLiteral("txtUSER_Contact")].setText(contact);
    main[QStringLiteral("cmdSaveExit")].click();
}

}  // namespace tulve::test

#pragma once

// The seeded structures for the structure and survey panel tests, with the main window: the
// program is started on them in Activity Edit Mode.

#include "core/startup.h"
#include "main/main_window.h"
#include "tests/support/app_fixture.h"
#include "tests/support/seeded_structures.h"

#include <gtest/gtest.h>

namespace tulve::test {

struct StructureInventory : SeededStructures<AppFixture> {
    void start() {
        Main(s);
        EXPECT_TRUE(app.dialogs.shown.empty()) << app.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
        app.dialogs.clear();
    }
    forms::Form& main() { return app.windows.mainForm(); }
    MainWindow& window() { return *app.windows.mainWindow(); }
    forms::Control& c(const char* name) { return main()[QString::fromLatin1(name)]; }
    forms::ListView& list(const char* name) { return main().list(QString::fromLatin1(name)); }
    void click(const QString& key) { main().tree(QStringLiteral("tvwTree")).nodeClick(key); }
    void toDescriptionMode() { c("mnuSetEditMode").click(); }

    // Rows of a findings list as "text | sub 1 | sub 2".
    QStringList rows(const char* listName) {
        QStringList out;
        const forms::ListView& l = list(listName);
        for (int i = 0; i < l.count(); ++i)
            out << (QStringList{l.item(i).text} + l.item(i).subItems).join(QStringLiteral(" | "));
        return out;
    }
};

}  // namespace tulve::test

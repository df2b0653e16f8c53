#pragma once
// The converters and the build's base skins, as a table window starts with them.

#include <gtest/gtest.h>

#include <QFile>
#include <QString>

#include <cstdint>
#include <functional>

#include "config/converters/EnumConverters.h"
#include "config/strings/GlobalStrings.h"
#include "skins/managers/SkinsManagers.h"
#include "skins/managers/SkinsStartup.h"
#include "tests/support/TestPaths.h"
#include "tests/support/qt/CopyFolder.h"

namespace vztest {

inline void selectBaseSkins() {
    initEnumConverters();
    const kel::base::CStringUtf8 content = vztest::inBuild(VZ_BASE_SKIN_CONTENT "/");
    Zevaz::gui::loadSkinLists(content);
    Zevaz::gui::selectStartupSkins(content, "", true);
}

// The table in German, as a player who chose it sees it: the table skin's texts and the
// program's in German, back to the default language at the end.
class GermanTable {
public:
    GermanTable() { speak("de"); }
    ~GermanTable() { speak(""); }
    GermanTable(const GermanTable&) = delete;
    GermanTable& operator=(const GermanTable&) = delete;

private:
    static void speak(const char* code) {
        globalStrings().setQualifier(code);
        Zevaz::gui::tableSkinsManagers().setLanguageForAll(code);
    }
};

// The table is served a copy of the base table skin, made under folder, whose layout text the
// edit changed. The caller removes the table's skin manager when done.
inline void useEditedTableSkin(const QString& folder, std::uint32_t tableId,
                               const std::function<void(QString&)>& edit) {
    const QString from = QString(vztest::inBuild(VZ_BASE_SKIN_CONTENT "/skins/table/base"));
    const QString root = folder + "/" + QString::number(tableId) + "/content/skins/table/base";
    copyFolder(from, root);
    QFile file(root + "/res.xml");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(file.readAll());
    file.close();
    edit(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
    file.close();
    Zevaz::gui::tableSkinsManagers().createManager(tableId);
    Zevaz::gui::tableSkinsManagers().getManager(tableId)->setSkin(root.toUtf8().constData());
}

// The edit that adds a control node right after the first node named after.
inline std::function<void(QString&)> addedNode(const QString& node, const QString& after) {
    return [node, after](QString& text) {
        const int at = text.indexOf("</" + after + ">");
        ASSERT_GE(at, 0) << after.toStdString();
        text.insert(at + after.size() + 3, "\n    " + node);
    };
}

}  // namespace vztest

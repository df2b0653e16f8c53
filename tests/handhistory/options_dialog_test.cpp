/*
 * Drives the options dialog through its named controls and checks what reaches the history keeper
 * and the ini file. The parser for the days is tried on its own first. Saving is then tested with
 * the switch on, where bad input is refused with one error, and with it off, where empty fields
 * are accepted.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <filesystem>
#include <string>
#include <vector>

#include "datamodel/games/HandHistoryKeeper.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/ClientDataModelOptions.h"
#include "handhistory/options/HandsHistoryOptionsDialog.h"
#include "tests/support/TempDir.h"

namespace {

using kel::base::CStringUtf8;
using namespace Zevaz;

// Records the error boxes instead of showing them.
class QuietDialog : public forms::CHandsHistoryOptionsDialog {
public:
    using CHandsHistoryOptionsDialog::CHandsHistoryOptionsDialog;
    std::vector<QString> errors;

protected:
    void reportError(const QString& text) override { errors.push_back(text); }
};

template <typename Widget>
Widget* child(QWidget& dialog, const char* name) {
    // findChild matches both name and widget type and gives null otherwise; callers use the result
    // directly, so the names passed must be the controls' object names.
    return dialog.findChild<Widget*>(QString::fromLatin1(name));
}

TEST(HandsHistoryOptionsDialog, DaysTable) {
    // Blanks around the number are accepted, and 2147483647 is the largest 32-bit signed value, so
    // the list of refused texts has the number one above it.
    const std::pair<const char*, std::int32_t> valid[] = {
        {"30", 30}, {" 30", 30}, {"30 ", 30}, {"2147483647", 2147483647}, {"1", 1}};
    for (const auto& [text, days] : valid) {
        std::int32_t read = 0;
        EXPECT_TRUE(forms::parseHandsHistoryDays(QString::fromLatin1(text), read)) << text;
        EXPECT_EQ(read, days) << text;
    }
    for (const char* text : {"0", "-5", "+5", "abc", "2147483648", "", "3 0", "1e3"}) {
        // Starting from 7 shows that a refused text leaves the output alone; starting from 0 would
        // hide a write made for "0".
        std::int32_t read = 7;
        EXPECT_FALSE(forms::parseHandsHistoryDays(QString::fromLatin1(text), read)) << text;
        EXPECT_EQ(read, 7) << text;
    }
}

TEST(HandsHistoryOptionsDialog, SavingOnStoresTheValidValuesOnly) {
    vztest::CTempDir dir;
    const std::string ini = dir.file("client.ini");
    cdm::CClientDataModel model{cdm::CClientDataModelOptions{}};
    // The starting values differ from those of the valid case, so the 45 days and the folder found
    // at the end can only have come from the dialog.
    model.handHistory().setHandHistorySettings(false, "", 30);
    // Two levels are missing, "a" and "b" below it, so saving has to create the parent as well.
    const std::string folder = (dir.path() / "a" / "b").string();
    struct Case {
        const char* name;
        QString folder;
        QString days;
        bool stored;
    };
    // The order matters because all cases share one model: the refused ones run while saving is
    // still off, and the switch staying off shows they stored nothing. With the valid case first,
    // the switch would already be on.
    const Case cases[] = {
        {"empty folder", QString(), "30", false},
        {"days of zero", QString::fromStdString(folder), "0", false},
        {"days too large", QString::fromStdString(folder), "2147483648", false},
        {"a missing folder is made", QString::fromStdString(folder), " 45", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuietDialog dialog(model.handHistory(), nullptr, CStringUtf8(ini.c_str()));
        child<QCheckBox>(dialog, "m_chkSaveHistory")->setChecked(true);
        child<QLineEdit>(dialog, "m_edHistoryDir")->setText(c.folder);
        child<QLineEdit>(dialog, "m_edDaysToKeep")->setText(c.days);
        EXPECT_EQ(dialog.saveSettings(), c.stored);
        EXPECT_EQ(dialog.errors.size(), c.stored ? 0u : 1u);
        EXPECT_EQ(model.handHistory().handHistoryEnabled(), c.stored);
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(model.handHistory().handHistoryDays(), 45);
    EXPECT_EQ(model.handHistory().handHistoryFolder(), CStringUtf8(folder.c_str()));
    // A second settings object on the same path shows that the values went to the ini store and
    // not to the model alone.
    QSettings stored(QString::fromStdString(ini), QSettings::IniFormat);
    EXPECT_TRUE(stored.value("SaveHandsHistory").toBool());
    EXPECT_EQ(stored.value("HandsHistoryDays").toInt(), 45);
}

TEST(HandsHistoryOptionsDialog, SavingOffKeepsTheDaysAndChecksNothing) {
    vztest::CTempDir dir;
    cdm::CClientDataModel model{cdm::CClientDataModelOptions{}};
    model.handHistory().setHandHistorySettings(true, "/somewhere", 12);
    QuietDialog dialog(model.handHistory(), nullptr, CStringUtf8(dir.file("client.ini").c_str()));
    // Controls follow the switch.
    EXPECT_TRUE(child<QLineEdit>(dialog, "m_edHistoryDir")->isEnabled());
    child<QCheckBox>(dialog, "m_chkSaveHistory")->setChecked(false);
    EXPECT_FALSE(child<QLineEdit>(dialog, "m_edHistoryDir")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(dialog, "m_btnOpenHistoryDir")->isEnabled());
    // Both texts would be refused with saving on. With it off, the empty folder replaces
    // "/somewhere", while the empty days leave the 12 as it was.
    child<QLineEdit>(dialog, "m_edHistoryDir")->setText("");
    child<QLineEdit>(dialog, "m_edDaysToKeep")->setText("");
    EXPECT_TRUE(dialog.saveSettings());
    EXPECT_TRUE(dialog.errors.empty());
    EXPECT_FALSE(model.handHistory().handHistoryEnabled());
    EXPECT_EQ(model.handHistory().handHistoryFolder(), "");
    EXPECT_EQ(model.handHistory().handHistoryDays(), 12);
}

}  // namespace

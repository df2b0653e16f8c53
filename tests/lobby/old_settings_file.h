#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QString>

#include <initializer_list>

#include "controls/button/Button.h"
#include "services/settings/AppSettings.h"

namespace vztest {

// The user's settings store as an earlier build left it: the section's keys are gone and the
// lines given (INI text, a section header first) are written to the file itself, then the store
// reads the file again. The section goes again with the object, for the tests after it.
class COldSettingsFile {
public:
    COldSettingsFile(const char* section, const QString& lines) : m_section(section) {
        Zevaz::cc::CAppSettings().remove(m_section);
        Zevaz::cc::CAppSettings().sync();
        QFile file(QString::fromUtf8(Zevaz::cc::CAppSettings().fileName().c_str()));
        if (file.open(QIODevice::Append | QIODevice::Text))
            m_written = file.write(("\n" + lines).toUtf8()) > 0;
        file.close();
        Zevaz::cc::CAppSettings().sync();
    }
    ~COldSettingsFile() { Zevaz::cc::CAppSettings().remove(m_section); }
    COldSettingsFile(const COldSettingsFile&) = delete;
    COldSettingsFile& operator=(const COldSettingsFile&) = delete;

    bool written() const { return m_written; }

private:
    const char* m_section;
    bool m_written = false;
};

// A row of tabs and the tab it should show checked.
struct CCheckedTab {
    const char* row;
    const Zevaz::scl::CButtonsGroup& group;
    int id;
};
inline void expectCheckedTabs(std::initializer_list<CCheckedTab> rows) {
    for (const CCheckedTab& r : rows)
        EXPECT_EQ(r.group.checkedId(), r.id) << r.row;
}

}  // namespace vztest

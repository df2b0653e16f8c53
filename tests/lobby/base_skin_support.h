#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>

#include <utility>
#include <vector>

#include "services/common/QtText.h"
#include "skins/skin_fixture.h"
#include "tests/support/TestPaths.h"
#include "tests/support/qt/CopyFolder.h"

namespace vztest {

// The base skin copied into a fixture with its layout text edited.
inline void loadEditedBaseSkin(SkinFixture& skin,
                               const std::vector<std::pair<QByteArray, QByteArray>>& edits) {
    copyFolder(QString(vztest::inBuild(VZ_BASE_SKIN_CONTENT)) + "/skins/client/base",
               Zevaz::cc::toQString(skin.root()));
    QFile file(Zevaz::cc::toQString(skin.root()) + "/res.xml");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray xml = file.readAll();
    for (const auto& [from, to] : edits) {
        ASSERT_TRUE(xml.contains(from)) << from.constData();
        xml.replace(from, to);
    }
    skin.loadLayout(xml.constData());
}

}  // namespace vztest

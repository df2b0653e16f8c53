/*
 * Gives each test a skin of its own on disk: the fixture makes a temporary content folder, tests
 * write files into it, and a real provider and loader read them back. Loading a layout goes
 * through the same file path, since the XML is first written as res.xml and then opened by the
 * loader. The language is global state outside the fixture, so a separate scope object switches it
 * and puts it back.
 */
#pragma once

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "config/strings/GlobalStrings.h"
#include "services/common/QtText.h"
#include "skins/loader/ResLoader.h"
#include "skins/providers/ResDataProvider.h"

namespace vztest {

using kel::base::CStringUtf8;
using Zevaz::cc::fromQString;
using Zevaz::cc::toQString;

// A content folder with one skin of one kind (content/skins/<kind>/<name>) whose files the
// test writes, and a loader over it.
class SkinFixture {
public:
    explicit SkinFixture(const char* kind = "client", const char* name = "fix")
        : m_content(fromQString(m_dir.path()) + "/content/"),
          m_root(m_content + "skins/" + kind + "/" + name) {
        QDir().mkpath(toQString(m_root));
        m_provider.setRoot(m_root);
    }

    const CStringUtf8& content() const { return m_content; }
    const CStringUtf8& root() const { return m_root; }
    Zevaz::gui::CResFSDataProviderWithNLS& provider() { return m_provider; }
    Zevaz::gui::CResLoader& loader() { return m_loader; }

    // Writes bytes to a file below the content folder (folders made on the way).
    void writeContent(const CStringUtf8& relative, const QByteArray& bytes) const {
        const QString path = toQString(m_content) + toQString(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        // A failed assertion leaves only this function; the calling test goes on without the file.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    void write(const CStringUtf8& relative, const QByteArray& bytes) const {
        // The root starts with the content path, so skipping that many bytes leaves
        // "skins/client/fix", to which the relative name is added.
        writeContent(m_root.c_str() + m_content.byteSize() + CStringUtf8("/") + relative, bytes);
    }
    // A PNG of that size in one colour.
    static QByteArray pictureBytes(int w, int h, QColor color = QColor(40, 160, 80)) {
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(color);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }
    void writePicture(const CStringUtf8& relative, int w, int h,
                      QColor color = QColor(40, 160, 80)) const {
        write(relative, pictureBytes(w, h, color));
    }
    void loadLayout(const char* xml) {
        write("res.xml", QByteArray(xml));
        m_loader.loadDocument(Zevaz::gui::joinResPath(m_root, "res.xml"));
    }

private:
    // The order of these members matters: the paths are built from the folder, and the loader
    // holds pointers to the provider and the tags, so it must be destroyed before them.
    QTemporaryDir m_dir;
    CStringUtf8 m_content;
    CStringUtf8 m_root;
    Zevaz::gui::CResFSDataProviderWithNLS m_provider;
    Zevaz::gui::CNLSTagProvider m_tags;
    Zevaz::gui::CResLoader m_loader{&m_provider, &m_tags};
};

// The global language for a scope.
class ScopedLanguage {
public:
    explicit ScopedLanguage(const CStringUtf8& language)
        : m_previous(globalStrings().currentQualifier()) {
        globalStrings().setQualifier(language);
    }
    ~ScopedLanguage() { globalStrings().setQualifier(m_previous); }
    // A copy would restore the language a second time, possibly after a later scope has set its
    // own.
    ScopedLanguage(const ScopedLanguage&) = delete;
    ScopedLanguage& operator=(const ScopedLanguage&) = delete;

private:
    CStringUtf8 m_previous;
};

}  // namespace vztest

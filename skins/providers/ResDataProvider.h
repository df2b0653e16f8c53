#pragma once

#include <vector>

#include "base/text/StringUtf8.h"

namespace Zevaz::scl {
class CImage;
}

namespace Zevaz::gui {

using kel::base::CStringUtf8;

// Finds the files of one skin: names are relative to the provider's root folder.
class IResDataProvider {
public:
    virtual ~IResDataProvider() = default;
    virtual void setRoot(const CStringUtf8& root) = 0;
    virtual const CStringUtf8& getRoot() const = 0;
    virtual CStringUtf8 getFullPath(const CStringUtf8& name) const = 0;
    // -1 when the file is absent, empty or outside the skin's folders.
    virtual int getSize(const CStringUtf8& name) const = 0;
    // Reads the whole file into a buffer of capacity bytes (no terminating zero). Never
    // writes past the buffer: a file whose length is not exactly capacity (it changed since
    // getSize) is refused.
    virtual bool readInto(const CStringUtf8& name, unsigned char* buffer, int capacity) const = 0;
    virtual bool loadImage(const CStringUtf8& name, Zevaz::scl::CImage& image) const = 0;
    virtual bool getImageSize(const CStringUtf8& name, int& width, int& height) const = 0;
};

// Plain files under the root. Every file read is confined: its canonical path must lie in
// the skin kind's folder (the root's parent) or in one of the shared folders next to the
// skins ("client_backgrounds", "table_backgrounds", "cards" in the content folder);
// anything else is refused with a logged error and reads as absent.
class CResFSDataProvider : public IResDataProvider {
public:
    void setRoot(const CStringUtf8& root) override { m_root = root; }
    const CStringUtf8& getRoot() const override { return m_root; }
    CStringUtf8 getFullPath(const CStringUtf8& name) const override;
    int getSize(const CStringUtf8& name) const override;
    bool readInto(const CStringUtf8& name, unsigned char* buffer, int capacity) const override;
    bool loadImage(const CStringUtf8& name, Zevaz::scl::CImage& image) const override;
    bool getImageSize(const CStringUtf8& name, int& width, int& height) const override;

    // The full path of the name when it stays inside the skin's folders, else the empty
    // text (and a logged error).
    CStringUtf8 confinedFullPath(const CStringUtf8& name) const;

private:
    CStringUtf8 m_root;
};

// Tries the language variant of every file first ("btn.ru.png"), then the plain name. An
// empty variant counts as absent, for the size and the bytes alike.
class CResFSDataProviderWithNLS : public CResFSDataProvider {
public:
    int getSize(const CStringUtf8& name) const override;
    bool readInto(const CStringUtf8& name, unsigned char* buffer, int capacity) const override;
    bool loadImage(const CStringUtf8& name, Zevaz::scl::CImage& image) const override;
    bool getImageSize(const CStringUtf8& name, int& width, int& height) const override;
};

// Turns a node name of res.xml into its language-tagged form ("title" -> "title.ru").
class INLSTagProvider {
public:
    virtual ~INLSTagProvider() = default;
    virtual CStringUtf8 tagName(const CStringUtf8& name) const = 0;
};

class CNLSTagProvider : public INLSTagProvider {
public:
    CStringUtf8 tagName(const CStringUtf8& name) const override;
};

// The current language of the process-wide translations.
CStringUtf8 currentLanguage();

// Root and name joined with one '/' between them; '\' is read as a separator.
CStringUtf8 joinResPath(const CStringUtf8& root, const CStringUtf8& name);

// Whether the path lies inside the folders a skin under root may read (see
// CResFSDataProvider); ".." steps are resolved before the test.
bool isInsideSkinFolders(const CStringUtf8& root, const CStringUtf8& path);

// The path when it lies inside the folders a skin under root may read, else the empty text
// and a logged error naming what was asked for.
CStringUtf8 confineSkinPath(const CStringUtf8& root, const CStringUtf8& name,
                            const CStringUtf8& path);

// Whether path lies strictly below folder once both are canonical.
bool isBelowFolder(const CStringUtf8& folder, const CStringUtf8& path);

// The bytes of a skin's XML document (res.xml, description.xml), bounded by the size measured
// at open: a file above the limit, or one that grows or shrinks while read, throws
// kel::base::xml::EXmlException instead of being parsed in part.
CStringUtf8 readSkinDocumentFile(const CStringUtf8& path);

// Existence tests through the process-wide caches (active while the counter is above 0).
bool resFileExists(const CStringUtf8& path);
bool resDirExists(const CStringUtf8& path);
void setFileInfoCaching(bool on);
void clearExistenceCaches();

}  // namespace Zevaz::gui

#pragma once

#include <QDesktopServices>
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace vztest {

// Records the addresses the client hands to the system instead of opening them.
class UrlSpy : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kSchemes[] = {"http", "https",      "mailto",
                                               "file", "javascript", "ftp"};
    UrlSpy();
    ~UrlSpy() override;
    QStringList opened;

public slots:
    void open(const QUrl& url) { opened << url.toString(); }
};

}  // namespace vztest

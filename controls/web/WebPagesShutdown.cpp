#include "controls/web/WebPagesShutdown.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWidget>

#include <vector>

namespace Zevaz::scl {

int deleteWebPagesLeft() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::vector<QPointer<QWebEnginePage>> pages;
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* view = qobject_cast<QWebEngineView*>(widget))
            for (QWebEnginePage* page :
                 view->findChildren<QWebEnginePage*>(QString(), Qt::FindDirectChildrenOnly))
                pages.emplace_back(page);
    int deleted = 0;
    // A page may take another with it (a pop-up's opener): each is looked at once more.
    for (const QPointer<QWebEnginePage>& page : pages) {
        if (page) {
            delete page.data();
            ++deleted;
        }
    }
    return deleted;
}

}  // namespace Zevaz::scl

#include "resources/bundles/ResourceBundles.h"

#include <QtGlobal>

// Outside any namespace, as Qt's resource initialisers are.
static void initBundles() {
    Q_INIT_RESOURCE(client_fonts);
    Q_INIT_RESOURCE(client_certs);
}

namespace Zevaz {
namespace resources {

void initResourceBundles() {
    initBundles();
}

}  // namespace resources
}  // namespace Zevaz

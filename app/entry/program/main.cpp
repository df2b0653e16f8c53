#include <QtGlobal>

#include "app/entry/ClientMain.h"

int main(int argc, char** argv) {
    // The bundles built into the program come first: fonts, certificates, QML controls.
    Q_INIT_RESOURCE(client_fonts);
    Q_INIT_RESOURCE(client_certs);
    Q_INIT_RESOURCE(controls_qml);
    return Zevaz::cc::clientMain(argc, argv);
}

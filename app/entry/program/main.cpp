#include <QtGlobal>

#include "app/entry/ClientMain.h"
#include "app/entry/ProgramWindows.h"
#include "services/update/ContentInstall.h"

int main(int argc, char** argv) {
    // The loader's install leaves files it could not replace to this program started as its
    // restart helper: it renames them once the loader has gone and starts the client.
    if (Zevaz::cc::isUpdateHelperCall(argc, argv))
        return Zevaz::cc::runUpdateHelper(argc, argv);
    // The bundles built into the program come first: fonts, certificates, QML controls.
    Q_INIT_RESOURCE(client_fonts);
    Q_INIT_RESOURCE(client_certs);
    Q_INIT_RESOURCE(controls_qml);
    // The windows outlive the manager clientMain makes and ends over them.
    const auto windows = Zevaz::main::makeProgramWindows();
    return Zevaz::cc::clientMain(argc, argv, Zevaz::main::programMainWindowMaker(), windows.get());
}

#include "app/entry/ClientMain.h"

int main(int argc, char** argv) {
    return Zevaz::cc::clientMain(argc, argv);
}

/*
 * Passes the arguments without the program name, and both standard streams, to the pack tool, and
 * exits with its status.
 */
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

#include "tools/pack/PackTool.h"

int main(int argc, char* argv[]) {
    const QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return jigsaws::pack::RunPackTool(QCoreApplication::arguments().mid(1), out, err);
}

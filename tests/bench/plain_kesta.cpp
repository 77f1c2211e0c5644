/*
 * Shows Kesta's designed window through the shared template, with no picture folder.
 */
#include "plainwindow.h"
#include "princdesign.h"

int main(int argc, char **argv)
{
    return bench::showPlainWindow(argc, argv, kesta::princDesign, QString(),
                                  QStringLiteral(IMAGES_DIR "/kesta.xpm"));
}

/*
 * Shows cupomtef's designed window through the shared template, with the trailing slash its
 * picture names need.
 */
#include "plainwindow.h"
#include "unit1design.h"

int main(int argc, char **argv)
{
    return bench::showPlainWindow(argc, argv, cupomtef::unit1Design,
                                  QStringLiteral(IMAGES_DIR "/"),
                                  QStringLiteral(IMAGES_DIR "/cupomtef.xpm"));
}

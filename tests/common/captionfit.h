// Whether every caption of a window shows whole in the box it was given, as
// the window's style draws it. Each finding names the control and the text.
#pragma once

#include <QStringList>

class QWidget;

namespace fiscal::test {

// Push buttons: the caption, laid out by the style, lies inside the button's
// contents rectangle (inside its frame and default-button indicator).
QStringList cutButtonCaptions(const QWidget &window);

// Group boxes: the title, as the style places it, lies within the box.
QStringList cutGroupTitles(const QWidget &window);

// Labels: the whole text is as wide and high as the label shows, and runs
// neither into the next control to its right in the same row (a sibling
// whose vertical extent overlaps the label's) nor past its parent's frame.
QStringList cutLabels(const QWidget &window);

}  // namespace fiscal::test

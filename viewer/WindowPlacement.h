#pragma once

class QWidget;

// Where a window goes when nothing is stored about it yet: about two thirds of the screen it is
// on (not less than its form's size), centred there. The sizes of the forms fit a small screen of long ago and leave names and
// images cut off on today's.
class WindowPlacement
{
public:
    static void placeForFirstUse(QWidget& window);
};

#pragma once

#include "app/windows/CountdownRowsView.h"

class QAccessibleInterface;

// What screen readers see of the widgets that draw their own content. Installed once per process
// (the widgets' constructors call install()); harmless to call again.
//
// - HeaderView, ShrinkingLabel and FieldCountdown read as static text, named by their current
//   text (the countdown by its whole seconds);
// - SunMoonPicture reads as a graphic, named by its description;
// - CountdownRowsView reads as a group of rows, each row a group (named by its event, described
//   as the next event or one already reached) of three static texts: event, time and countdown;
//   while it shows a message instead of rows, as a static text with that message.
namespace AccessibleWidgets {
void install();
// The interface of one text of a countdown row, for telling assistive technology it changed.
QAccessibleInterface* countdownPart(CountdownRowsView* view, int row,
                                    CountdownRowsView::RowPart part);
} // namespace AccessibleWidgets

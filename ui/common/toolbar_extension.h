#pragma once

class QWidget;

// Names the buttons Qt adds to the tool bars below root for the tools that
// do not fit ("More tools"), and their menus, so a screen reader finds them
// by a name as it finds every other button.
void NameToolBarExtensions(QWidget* root);

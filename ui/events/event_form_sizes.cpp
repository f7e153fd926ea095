/*
 * Clamps the event editor's stored dialog size and right-panel width to usable ranges.
 */
#include "ui/events/event_form_sizes.h"

#include <algorithm>

TEventFormSizes ClampEventFormSizes(int width, int height, int rightPanel, QSize minimum,
                                    QSize available) {
  TEventFormSizes sizes;
  // Taking the larger of minimum and available keeps std::clamp's lower bound at or below its
  // upper bound even on a screen smaller than the minimum.
  const int maxWidth = std::max(minimum.width(), available.width());
  const int maxHeight = std::max(minimum.height(), available.height());
  sizes.dialog = QSize(std::clamp(width, minimum.width(), maxWidth),
                       std::clamp(height, minimum.height(), maxHeight));
  // For example, a 300-pixel dialog gives max(100, 50) = 100, so the panel is 100; an 800-pixel
  // dialog allows up to 550.
  const int maxRight = std::max(100, sizes.dialog.width() - 250);
  sizes.rightPanel = std::clamp(rightPanel, 100, maxRight);
  return sizes;
}

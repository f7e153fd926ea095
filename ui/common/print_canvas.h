#pragma once

// The small drawing surface that list rows are drawn and printed on. Row
// drawing (row_drawing.h) and list printing (list_printer.h) only speak to
// these interfaces, so tests check their layout on a recording canvas
// without a screen or a printer; TPainterCanvas draws on a QPainter, over a
// view's viewport, an image or a QPrinter.
//
// Coordinates are device pixels; a rectangle's right and bottom edges are
// exclusive. Colours are 0x00BBGGRR (red in the low byte), as the list code
// gives them.

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QString>
#include <cstdint>
#include <optional>

#include "ui/common/text_widths.h"

class QPainter;
class QPrinter;

namespace VTUtils {

class TStaticTexts;

using TColor = uint32_t;

inline constexpr TColor kBlack = 0x000000;
inline constexpr TColor kWhite = 0xFFFFFF;
inline constexpr TColor kGray = 0x808080;
inline constexpr TColor kMaroon = 0x000080;

// The colour as Qt takes it.
QColor ToQColor(TColor color);

struct TRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool operator==(const TRect&) const = default;
};

class ICanvas {
 public:
  virtual ~ICanvas() = default;

  // The font: the family is the canvas's; size in points, struck out or not.
  virtual double FontSize() const = 0;
  virtual void SetFontSize(double points) = 0;
  virtual bool StrikeOut() const = 0;
  virtual void SetStrikeOut(bool struckOut) = 0;
  virtual int TextWidth(const QString& text) const = 0;
  // The line height of the current font.
  virtual int TextHeight(const QString& text) const = 0;

  virtual void FillRect(const TRect& rect, TColor color) = 0;
  // A one-pixel outline just inside the rectangle.
  virtual void FrameRect(const TRect& rect, TColor color) = 0;
  // A horizontal or vertical line of one pixel from (x1, y1) up to, not
  // including, (x2, y2).
  virtual void Line(int x1, int y1, int x2, int y2, TColor color, bool dotted = false) = 0;
  // The text in the current font with its top left corner at (x, y),
  // clipped to the rectangle.
  virtual void Text(int x, int y, const QString& text, TColor color, const TRect& clip) = 0;
  // The image stretched over the rectangle.
  virtual void Image(const TRect& target, const QImage& image) = 0;
};

// A canvas with pages.
class IPrintCanvas : public ICanvas {
 public:
  virtual int PageWidth() const = 0;
  virtual int PageHeight() const = 0;
  // The current page, from 1.
  virtual int PageNumber() const = 0;
  virtual void NewPage() = 0;
  // The print job's title.
  virtual QString Title() const = 0;
};

// A canvas on a QPainter. With a printer, the pages are the printer's (the
// painter must be active on it); otherwise the page is the painter's device.
class TPainterCanvas : public IPrintCanvas {
 public:
  TPainterCanvas(QPainter& painter, const QFont& font, QPrinter* printer = nullptr);

  double FontSize() const override;
  void SetFontSize(double points) override;
  bool StrikeOut() const override { return font_.strikeOut(); }
  void SetStrikeOut(bool struckOut) override;
  int TextWidth(const QString& text) const override;
  int TextHeight(const QString& text) const override;
  void FillRect(const TRect& rect, TColor color) override;
  void FrameRect(const TRect& rect, TColor color) override;
  void Line(int x1, int y1, int x2, int y2, TColor color, bool dotted) override;
  void Text(int x, int y, const QString& text, TColor color, const TRect& clip) override;
  void Image(const TRect& target, const QImage& image) override;

  int PageWidth() const override;
  int PageHeight() const override;
  int PageNumber() const override { return page_; }
  void NewPage() override;
  QString Title() const override;

 private:
  QPainter& painter_;
  QFont font_;
  QPrinter* printer_;
  int page_ = 1;
  // The remembered widths of the font as it stands, looked up when first
  // needed.
  mutable TTextWidths* widths_ = nullptr;
  // The texts laid out in the font as it stands, for a screen, looked up
  // when first needed.
  TStaticTexts* laidOut_ = nullptr;
  // The metrics of the font as it stands, made when first needed: a list
  // draws many texts in one font.
  const QFontMetrics& Metrics() const;
  mutable std::optional<QFontMetrics> metrics_;
};

}  // namespace VTUtils

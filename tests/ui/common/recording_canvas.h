/*
 * Records each drawing call of the IPrintCanvas interface as a TOp in ops, in call order, instead
 * of painting. Add stamps every op with the font size, strike-out flag and page number in force at
 * the time of the call, so a test can tell which page and size each text had. Measurement is
 * fixed: TextWidth is the character count times the rounded font size, and TextHeight is the font
 * size times 2.5, rounded. NewPage only raises the page counter, and OfKind, FindText and Texts
 * filter ops for the tests.
 */
#pragma once

// A canvas that records what is drawn on it, for tests of row drawing and
// list printing. Text is measured simply: a line is 2.5 times the font size
// high (so the printing unit at 8 points is 20), and each character is as
// wide as the font size.

#include <QString>
#include <cmath>
#include <vector>

#include "ui/common/print_canvas.h"

namespace list_test {

struct TOp {
  enum Kind { kFill, kFrame, kLine, kText, kImage };
  TOp(Kind kind = kText, VTUtils::TRect rect = {}, VTUtils::TColor color = 0)
      : kind(kind), rect(rect), color(color) {}

  Kind kind;
  VTUtils::TRect rect;  // lines: (x1, y1, x2, y2)
  VTUtils::TColor color;
  bool dotted = false;
  QString text;
  double fontSize = 0;
  bool strikeOut = false;
  // Set only for text ops; ops of the other kinds leave it empty.
  VTUtils::TRect clip;
  int page = 1;
};

class TRecordingCanvas : public VTUtils::IPrintCanvas {
 public:
  TRecordingCanvas(int width = 1000, int height = 1400) : width_(width), height_(height) {}

  double FontSize() const override { return fontSize_; }
  void SetFontSize(double points) override { fontSize_ = points; }
  bool StrikeOut() const override { return strikeOut_; }
  void SetStrikeOut(bool struckOut) override { strikeOut_ = struckOut; }
  // For example, "Row 043" at 8 points is 7 × 8 = 56 pixels wide.
  int TextWidth(const QString& text) const override {
    return int(text.size() * std::lround(fontSize_));
  }
  int TextHeight(const QString&) const override { return int(std::lround(fontSize_ * 2.5)); }
  void FillRect(const VTUtils::TRect& rect, VTUtils::TColor color) override {
    Add(TOp(TOp::kFill, rect, color));
  }
  void FrameRect(const VTUtils::TRect& rect, VTUtils::TColor color) override {
    Add(TOp(TOp::kFrame, rect, color));
  }
  void Line(int x1, int y1, int x2, int y2, VTUtils::TColor color, bool dotted) override {
    TOp op(TOp::kLine, {x1, y1, x2, y2}, color);
    op.dotted = dotted;
    Add(op);
  }
  void Text(int x, int y, const QString& text, VTUtils::TColor color,
            const VTUtils::TRect& clip) override {
    // The rect spans the measured text from (x, y), so tests can compare it against clip to see
    // whether the text fits.
    TOp op(TOp::kText, {x, y, x + TextWidth(text), y + TextHeight(text)}, color);
    op.text = text;
    op.clip = clip;
    Add(op);
  }
  void Image(const VTUtils::TRect& target, const QImage&) override {
    Add(TOp(TOp::kImage, target));
  }

  int PageWidth() const override { return width_; }
  int PageHeight() const override { return height_; }
  int PageNumber() const override { return page_; }
  void NewPage() override { ++page_; }
  QString Title() const override { return QStringLiteral("Transactions"); }

  std::vector<TOp> ops;

  std::vector<TOp> OfKind(TOp::Kind kind) const {
    std::vector<TOp> found;
    for (const TOp& op : ops) {
      if (op.kind == kind) found.push_back(op);
    }
    return found;
  }
  // Returns the first match only, and the pointer goes stale if ops grows or is cleared.
  const TOp* FindText(const QString& text) const {
    for (const TOp& op : ops) {
      if (op.kind == TOp::kText && op.text == text) return &op;
    }
    return nullptr;
  }
  std::vector<QString> Texts() const {
    std::vector<QString> texts;
    for (const TOp& op : ops) {
      if (op.kind == TOp::kText) texts.push_back(op.text);
    }
    return texts;
  }

 private:
  // Takes the op by value and stamps the current state on it, so a later SetFontSize or NewPage
  // leaves recorded ops unchanged.
  void Add(TOp op) {
    op.fontSize = fontSize_;
    op.strikeOut = strikeOut_;
    op.page = page_;
    ops.push_back(op);
  }

  int width_;
  int height_;
  int page_ = 1;
  double fontSize_ = 8;
  bool strikeOut_ = false;
};

}  // namespace list_test

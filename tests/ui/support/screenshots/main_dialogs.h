#pragma once

#include <QWidget>
#include <functional>
#include <vector>

class TFormMain;
class TSession;

// The main dialogs of the program, each made as the program makes it and
// filled as its Execute fills it, for the pictures of scripts/screenshots.sh
// and the accessibility walk of the tests.
namespace main_dialogs {

struct TContext {
  TFormMain& window;
  TSession& session;
};

// A dialog of the program, made for its picture; shown without its event loop.
struct TShot {
  const char* name;
  std::function<QWidget*(TContext&)> make;
};

std::vector<TShot> Shots();

}  // namespace main_dialogs

#include "app/application.h"
#include "app/program.h"
#include "db/file/database.h"

// The program: the process-wide services, the one database object and the
// main window over it.
int main(int argc, char** argv) {
  TApplication application(argc, argv);
  TProgramServices services;
  const int result = RunMainWindow(*dalvo::GetDataBase(), application.arguments().mid(1));
  dalvo::DestroyDataBase();
  return result;
}

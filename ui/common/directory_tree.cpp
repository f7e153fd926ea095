/*
 * Holds one process-wide factory in a function-local static, so it exists on first use. Create
 * returns null until a factory is installed.
 */
#include "ui/common/directory_tree.h"

namespace {

DirectoryTree::TFactory& Factory() {
  static DirectoryTree::TFactory factory;
  return factory;
}

}  // namespace

void DirectoryTree::SetFactory(TFactory factory) { Factory() = std::move(factory); }

std::unique_ptr<IDirectoryTree> DirectoryTree::Create(QWidget* parent) {
  if (!Factory()) return nullptr;
  return Factory()(parent);
}

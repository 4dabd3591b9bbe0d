/*
 * Keeps one table from class name to maker for the whole program, and makes user properties by
 * looking a name up and calling its maker.
 */
#include "runtime/LHUserPropertyProtocol.h"

#include <map>

namespace cf {

namespace {

// Being a local static, the table is built on first use, whenever registration happens.
std::map<std::string, LHUserPropertyProtocol::Maker>& makers() {
  static std::map<std::string, LHUserPropertyProtocol::Maker> table;
  return table;
}

}  // namespace

void LHUserPropertyProtocol::registerClass(const std::string& className, Maker maker) {
  if (maker)
    makers()[className] = std::move(maker);
  else
    makers().erase(className);
}

bool LHUserPropertyProtocol::isClassRegistered(const std::string& className) {
  return makers().count(className) != 0;
}

std::unique_ptr<LHUserPropertyProtocol> LHUserPropertyProtocol::createWithClassName(
    const std::string& className, Node* node) {
  auto it = makers().find(className);
  if (it == makers().end()) return nullptr;
  return it->second(node);
}

}  // namespace cf

#pragma once
// The creators every game screen and asset class shares: build the object,
// run its initialiser, and hand it out autoreleased (or nothing).

#include <string>

#include "engine/base/InputExcerpt.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"

namespace cf {

class Node;

// A scene loaded from its document: logs "DID INIT OK" and returns it, or
// logs "SOMETHING WENT WRONG" and returns nullptr (after the document's path).
template <class T>
T* CreateSceneFromDocument(const std::string& path) {
  RefPtr<T> scene = RefPtr<T>::adopt(new T());
  if (!scene->initWithContentOfFile(path)) {
    logLine("Scene", inputExcerpt(path, kExcerptPathChars) + ": SOMETHING WENT WRONG");
    return nullptr;
  }
  logLine("Scene", inputExcerpt(path, kExcerptPathChars) + ": DID INIT OK");
  return scene.autorelease();
}

// An asset subclass made by code from its asset document (initWithName).
template <class T>
T* CreateAssetWithName(const std::string& name, const std::string& file, Node* parent) {
  RefPtr<T> asset = RefPtr<T>::adopt(new T());
  if (!asset->initWithName(name, file, parent)) return nullptr;
  return asset.autorelease();
}

}  // namespace cf

#pragma once
// A share sheet that checks the files it is handed (a browser's navigator.canShare) takes
// only a concrete type: a wildcard such as "image/*" becomes the type of the file's extension.
#include <string>

namespace bm {

// `mime` itself when it names one type, or when the extension is not a known picture's.
std::string concreteFileType(const std::string& mime, const std::string& file);

}  // namespace bm

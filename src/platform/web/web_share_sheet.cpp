/*
 * Passes pictures, links, results and plain text from the game to the browser. The sharing methods
 * give their strings to a script function, which copies them, tries navigator.share and otherwise
 * falls back to a download or the clipboard; the number it returns picks the log line. The
 * browser's promises settle later, so that number tells which way was taken, not how it ended. A
 * later failure is dealt with in the script and does not come back to C++.
 */
#include "platform/web/web_share_sheet.h"

#include <emscripten.h>

#include <filesystem>

#include "platform/file_type.h"

namespace bm {

namespace {
// 1: handed to the share sheet, 2: downloaded, 0: the file could not be read.
EM_JS(int, bm_js_share, (const char* path, const char* mimeType, const char* subjectText, const char* bodyText), {
  const file = UTF8ToString(path), mime = UTF8ToString(mimeType);
  const title = UTF8ToString(subjectText), text = UTF8ToString(bodyText);
  let bytes;
  try { bytes = FS.readFile(file); } catch (e) { return 0; }
  const name = file.split("/").pop();
  const picture = new File([bytes], name, { type: mime });
  const data = { files: [picture], title: title, text: text };
  const download = () => {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(picture);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  };
  if (navigator.canShare && navigator.share && navigator.canShare(data)) {
    // AbortError means the user closed the sheet, so nothing is downloaded then; any other
    // rejection still delivers the picture as a download. The 1 below is returned before either is
    // known.
    navigator.share(data).catch((e) => { if (e && e.name !== "AbortError") download(); });
    return 1;
  }
  download();
  return 2;
});

// 1: handed to the share sheet, 2: put on the clipboard, 0: neither is there.
EM_JS(int, bm_js_share_link, (const char* subjectText, const char* bodyText, const char* address), {
  const data = { title: UTF8ToString(subjectText), text: UTF8ToString(bodyText), url: UTF8ToString(address) };
  const copy = () => {
    if (!navigator.clipboard || !navigator.clipboard.writeText) return false;
    navigator.clipboard.writeText(data.url).catch((e) => console.log("share: the link could not be copied: " + e));
    return true;
  };
  if (navigator.share && (!navigator.canShare || navigator.canShare(data))) {
    // Also reached where the browser has share but no canShare, since a link needs no file
    // support. The fallback copies the address alone, without title or text.
    navigator.share(data).catch((e) => { if (e && e.name !== "AbortError") copy(); });
    return 1;
  }
  return copy() ? 2 : 0;
});
// A result: 1 handed to the share sheet, 2 its words and link put on the clipboard, 0 neither.
EM_JS(int, bm_js_share_result, (const char* subjectText, const char* bodyText, const char* address), {
  const data = { title: UTF8ToString(subjectText), text: UTF8ToString(bodyText), url: UTF8ToString(address) };
  const copy = () => {
    if (!navigator.clipboard || !navigator.clipboard.writeText) return false;
    navigator.clipboard.writeText(data.text + "\n" + data.url).catch((e) => console.log("share: the result could not be copied: " + e));
    return true;
  };
  if (navigator.share && (!navigator.canShare || navigator.canShare(data))) {
    // As for a link, but the fallback copies the words and the address on two lines, so a pasted
    // result is complete.
    navigator.share(data).catch((e) => { if (e && e.name !== "AbortError") copy(); });
    return 1;
  }
  return copy() ? 2 : 0;
});

// 1 means the write was started; a write the browser then refuses shows only in the console.
EM_JS(int, bm_js_copy_text, (const char* text), {
  if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
  navigator.clipboard.writeText(UTF8ToString(text)).catch((e) => console.log("copy: the text could not be copied: " + e));
  return 1;
});
}  // namespace

// Shared is returned while the sheet may still be open, and stays the answer if the user cancels.
ShareSheet::Passed WebShareSheet::shareResult(const std::string& subject, const std::string& text,
                                             const std::string& url) {
  const int how = bm_js_share_result(subject.c_str(), text.c_str(), url.c_str());
  if (how == 1) log_.line("share: " + subject + " handed to the share sheet");
  else if (how == 2) log_.line("share: " + subject + " copied to the clipboard");
  else log_.line("share: no share sheet and no clipboard for " + subject);
  return how == 1 ? Passed::Shared : how == 2 ? Passed::Copied : Passed::Failed;
}

bool WebShareSheet::copyText(const std::string& text) { return bm_js_copy_text(text.c_str()) != 0; }

void WebShareSheet::share(const std::string& file, const std::string& mime, const std::string& subject,
                          const std::string& text) {
  // The type is settled before the script runs, because it becomes the File's type, which canShare
  // judges.
  const std::string type = concreteFileType(mime, file);
  const int how = bm_js_share(file.c_str(), type.c_str(), subject.c_str(), text.c_str());
  const std::string name = std::filesystem::path(file).filename().string();
  if (how == 1) log_.line("share: " + name + " (" + type + ") handed to the share sheet");
  else if (how == 2) log_.line("share: " + name + " downloaded");
  else log_.line("share: cannot read " + file);
}

// Returns nothing to the caller: which way the link went is seen only in the log.
void WebShareSheet::shareLink(const std::string& subject, const std::string& text, const std::string& url) {
  const int how = bm_js_share_link(subject.c_str(), text.c_str(), url.c_str());
  if (how == 1) log_.line("share: " + url + " handed to the share sheet");
  else if (how == 2) log_.line("share: " + url + " copied to the clipboard");
  else log_.line("share: no share sheet and no clipboard for " + url);
}

}  // namespace bm

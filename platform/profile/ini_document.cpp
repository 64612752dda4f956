/*
 * Forwards every call to the IniContent that OpenIniContent picks for the bytes; the document
 * keeps no state besides that object.
 */
#include "platform/profile/ini_document.h"

#include "platform/profile/ini_content.h"

IniDocument::IniDocument(std::string Bytes) : content(OpenIniContent(std::move(Bytes))) {}

// Defined here, where IniContent is a complete type, as the unique_ptr's destruction needs it.
IniDocument::~IniDocument() = default;

bool IniDocument::IsUnicode() const { return content->IsUnicode(); }

bool IniDocument::Changed() const { return content->Changed(); }

std::optional<std::string> IniDocument::Find(std::string_view Section, std::string_view Key) const {
  return content->Find(Section, Key);
}

void IniDocument::Set(std::string_view Section, std::string_view Key, std::string_view Value) {
  content->Set(Section, Key, Value);
}

std::vector<std::string_view> IniDocument::Output() { return content->Output(); }

std::string IniDocument::OutputBytes() {
  std::string out;
  // Copies the pieces while the views they point into are still valid.
  for (std::string_view piece : Output()) out += piece;
  return out;
}

std::vector<std::pair<std::string, std::string>> IniDocument::Keys() const {
  return content->Keys();
}

std::string IniDocument::TakeBuffer() { return content->TakeBuffer(); }

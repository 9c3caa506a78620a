#include "shell/text_buffer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace shell {
namespace {

// A run of edits applied to a buffer with little room and to a string side
// by side: growing past the room keeps every character, shrinking and
// same-length edits move the rest of the text once.
TEST(TextBuffer, EditsMatchTheSameEditsOnAString) {
  const std::string longText(300, 'x');
  const struct {
    std::size_t index;
    std::size_t count;
    std::string text;
  } edits[] = {
      {0, 0, "LD"},            // into the empty start
      {2, 0, "\tR1,R2"},       // behind the end
      {0, 2, "MOVE.8"},        // longer
      {6, 1, " "},             // the same length
      {7, 5, ""},              // shorter: a deletion
      {3, 0, longText},        // far past the room
      {0, 303, "AB"},          // almost everything away
      {1, TextBuffer::npos, "CD"},  // npos: up to the end
  };
  TextBuffer buffer(4);
  std::string expected;
  for (const auto& edit : edits) {
    SCOPED_TRACE(edit.text.substr(0, 10));
    buffer.replace(edit.index, edit.count, edit.text);
    expected.replace(edit.index, edit.count, edit.text);
    EXPECT_EQ(expected, buffer.view());
  }
}

// The string-like edits, each beside the same edit on a std::string, from a
// buffer of one character's room, so that most of them grow it.
TEST(TextBuffer, StringLikeEditsMatchAString) {
  struct Edit {
    const char* name;
    std::function<void(TextBuffer&)> onBuffer;
    std::function<void(std::string&)> onString;
  };
  const Edit edits[] = {
      {"assign", [](TextBuffer& b) { b.assign("@RR4"); }, [](std::string& s) { s = "@RR4"; }},
      {"erase front", [](TextBuffer& b) { b.erase(0, 1); }, [](std::string& s) { s.erase(0, 1); }},
      {"insert", [](TextBuffer& b) { b.insert(0, "{"); }, [](std::string& s) { s.insert(0, "{"); }},
      {"+= char", [](TextBuffer& b) { b += '}'; }, [](std::string& s) { s += '}'; }},
      {"append chain", [](TextBuffer& b) { b.append(",").append("R2"); },
       [](std::string& s) { s.append(",").append("R2"); }},
      {"pop_back", [](TextBuffer& b) { b.pop_back(); }, [](std::string& s) { s.pop_back(); }},
      {"push_back", [](TextBuffer& b) { b.push_back('3'); },
       [](std::string& s) { s.push_back('3'); }},
      {"erase to end", [](TextBuffer& b) { b.erase(3); }, [](std::string& s) { s.erase(3); }},
      {"+= text", [](TextBuffer& b) { b += std::string(100, 'y'); },
       [](std::string& s) { s += std::string(100, 'y'); }},
      {"clear", [](TextBuffer& b) { b.clear(); }, [](std::string& s) { s.clear(); }},
  };
  TextBuffer buffer(1);
  std::string expected;
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.name);
    edit.onBuffer(buffer);
    edit.onString(expected);
    EXPECT_EQ(expected, buffer.view());
  }
}

TEST(TextBuffer, AssignsWordsWholeAndInCapitals) {
  TextBuffer word(2);
  word.AssignCapitals("ld_Loop?9");
  EXPECT_EQ("LD_LOOP?9", word.view());
  const std::string longWord = std::string(200, 'a') + "Z";
  word.AssignCapitals(longWord);
  EXPECT_EQ(std::string(200, 'A') + "Z", word.view());
  word.assign("m_7");
  EXPECT_EQ("m_7", word.view());
  EXPECT_TRUE(word == "m_7");
  EXPECT_TRUE(word.starts_with("m_"));
  EXPECT_FALSE(word.starts_with("m_7x"));
  EXPECT_EQ('7', word.back());

  TextBuffer other(1);
  other.assign("RR4");
  word.swap(other);
  EXPECT_EQ("RR4", word.view());
  EXPECT_EQ("m_7", other.view());
  word.clear();
  EXPECT_TRUE(word.empty());
  word.assign({}).push_back('\r');
  EXPECT_EQ("\r", word.view());
}

}  // namespace
}  // namespace shell

#include "shell/text_buffer.h"

#include <gtest/gtest.h>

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
  };
  TextBuffer buffer(4);
  std::string expected;
  for (const auto& edit : edits) {
    SCOPED_TRACE(edit.text.substr(0, 10));
    buffer.Replace(edit.index, edit.count, edit.text);
    expected.replace(edit.index, edit.count, edit.text);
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
  word.Assign("m_7");
  EXPECT_EQ("m_7", word.view());
  EXPECT_TRUE(word == "m_7");

  TextBuffer other(1);
  other.Assign("RR4");
  word.swap(other);
  EXPECT_EQ("RR4", word.view());
  EXPECT_EQ("m_7", other.view());
  word.clear();
  EXPECT_TRUE(word.empty());
  word.Assign({}, '\r');
  EXPECT_EQ("\r", word.view());
}

}  // namespace
}  // namespace shell

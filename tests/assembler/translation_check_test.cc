// The check of a translation as the programs run it, on files: a long file
// is read only as far as its code reaches 64 KiB, and says so; an include
// file of the translation counts only when the translator wrote it; --hex
// wants a source that assembles whole.

#include "assembler/translation_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "assembler/notations.h"
#include "tests/support/temp_folder.h"

namespace assembler {
namespace {

struct Folder : test_support::TempFolder {
  Folder() : TempFolder("translation_check") {}
};

// The line, lines times.
std::string Lines(const char* line, int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i) text += line;
  return text;
}

TEST(TranslationCheck, ALongFileIsReadAsFarAsItsCodeReaches64KiB) {
  Folder folder;
  // 200,000 lines, 800,000 bytes of code: twelve times the code space.
  const std::string source = folder.Put("long.asm", Lines("\t.8\t1,2,3,4\r\n", 200000));
  const std::string translation = folder.Put("long.z8", Lines("\tDB\t1,2,3,4\r\n", 200000));
  CheckRequest request;
  request.sourcePath = source;
  request.translationPath = translation;
  request.sourceNotation = &OraxNotation();
  request.translationNotation = &MakerNotation();
  TranslationCheck check;
  CheckTranslation(request, check);
  ASSERT_TRUE(check.compared) << check.summary;
  EXPECT_TRUE(check.source.cut);
  EXPECT_LT(check.source.text.size(), std::size_t{200000} * 12 / 2);  // not the whole file
  EXPECT_EQ(check.comparison.linesVerified, 16384);        // 64 KiB of code, all kept
  EXPECT_TRUE(check.comparison.changes.empty());
  EXPECT_NE(check.summary.find("code verified: 16384 of 16384 lines, 65536 bytes"), std::string::npos)
      << check.summary;
  EXPECT_NE(check.summary.find("the source read up to line"), std::string::npos) << check.summary;
}

TEST(TranslationCheck, AnIncludeTheTranslatorDidNotWriteIsNotRead) {
  Folder folder;
  folder.Put("defs.asm", "VALUE = 5\r\n");  // the ORAX source of the include
  const std::string source = folder.Put("main.asm", "\t.INS\tdefs\r\n\t.8\tVALUE\r\n");
  std::filesystem::create_directories(folder.PathOf("out"));
  folder.Put("out/defs.asm", "VALUE = 5\r\n");  // copied, not translated
  const std::string translation =
      folder.Put("out/main.z8", "\tINCLUDE\t\"defs.asm\"\r\n\tDB\tVALUE\r\n");
  CheckRequest request;
  request.sourcePath = source;
  request.translationPath = translation;
  request.sourceNotation = &OraxNotation();
  request.translationNotation = &MakerNotation();
  request.outputHeaders = {";\tORAX_Z8"};
  TranslationCheck check;
  CheckTranslation(request, check);
  ASSERT_TRUE(check.compared);
  EXPECT_TRUE(check.comparison.changes.empty());
  EXPECT_EQ(check.comparison.linesVerified, 0);
  EXPECT_NE(check.summary.find("translation line 1"), std::string::npos) << check.summary;

  // Once the translator has written it, it is read.
  folder.Put("out/defs.asm", ";\tORAX_Z8   1.0   28-I-1994\r\nVALUE\tEQU\t5\r\n");
  CheckTranslation(request, check);
  EXPECT_EQ(check.comparison.linesVerified, 1) << check.summary;
}

TEST(TranslationCheck, ALineForTheZilogSideIsReadInItsNotation) {
  // ORAX_Z8 writes the text behind a backslash as it stands: the source's
  // line is read with the translation's reader, and the code behind it is
  // compared.
  Folder folder;
  CheckRequest request;
  request.sourcePath = folder.Put("a.asm", "\t.8\t5\r\n\\\tDB\t1,2,3\r\n\t.8\t6\r\n");
  request.translationPath = folder.Put("a.z8", "\tDB\t5\r\n\tDB\t1,2,3\r\n\tDB\t6\r\n");
  request.sourceNotation = &OraxNotation();
  request.translationNotation = &MakerNotation();
  TranslationCheck check;
  CheckTranslation(request, check);
  EXPECT_EQ(check.summary, "code verified: 3 of 3 lines, 5 bytes");
}

TEST(TranslationCheck, HexNeedsASourceThatAssemblesWhole) {
  Folder folder;
  CheckRequest request;
  request.sourceNotation = &OraxNotation();
  request.translationNotation = &MakerNotation();
  request.verify = false;
  request.hex = true;
  request.sourcePath = folder.Put("good.asm", "\t.LOC\t16'10\r\n\t.8\t1,2\r\n");
  TranslationCheck check;
  CheckTranslation(request, check);
  EXPECT_EQ(check.hexText, ":020010000102EB\r\n:00000001FF\r\n");
  EXPECT_TRUE(check.hexFailure.empty());

  request.sourcePath = folder.Put("bad.asm", "\t.8\t1\r\n\t.8\tNOWHERE\r\n");
  CheckTranslation(request, check);
  EXPECT_TRUE(check.hexText.empty());
  EXPECT_EQ(check.hexFailure, "1 line of the source does not assemble");
}

}  // namespace
}  // namespace assembler

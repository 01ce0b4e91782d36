// Documents to and from files and URLs, and what the event log gets to hear.
#include <gtest/gtest.h>

#include "fake_ports.h"
#include "scarce_memory.h"
#include "tree_text.h"
#include "xmldoc/document.h"

namespace tarvo {
namespace {

using Entries = std::vector<std::string>;
using UnicodeEntries = std::vector<std::u16string>;

const FileFault kDiskFull{112, "There is not enough space on the disk."};
const FileFault kReadOnly{5, "Access is denied."};
const FileFault kLocked{32, "The file is in use by another process."};

class DocumentFiles : public ::testing::Test {
 protected:
  FilesInMemory disk;
  RecordedLog log;
  Ref<Document> document = Document::Create();
};

TEST_F(DocumentFiles, ImportReadsTheWholeFile) {
  disk.files["C:\\x.xml"] = "<r><a>1</a></r>\r\n";
  EXPECT_TRUE(document->XMLImportFile("C:\\x.xml", disk, log));
  EXPECT_EQ(TreeText(*document), "r{a=1}");
  EXPECT_EQ(log.entries, Entries{});
}

TEST_F(DocumentFiles, ImportGivesTheResultOfTheReading) {
  disk.files["x.xml"] = "<r><a>1</a></r>junk";
  document->SetStopOnLoadError(true);
  EXPECT_FALSE(document->XMLImportFile("x.xml", disk, log));
  EXPECT_EQ(TreeText(*document), "r{a=1}");
  EXPECT_EQ(log.entries, Entries{});
}

TEST_F(DocumentFiles, ANameThatIsRefusedIsNoFaultOfTheFile) {
  disk.files["x.xml"] = "<r b c=\"2\"><d/></r>";
  EXPECT_FALSE(document->XMLImportFile("x.xml", disk, log));
  EXPECT_EQ(log.entries, Entries{});
}

TEST_F(DocumentFiles, AMissingFileIsLogged) {
  EXPECT_FALSE(document->XMLImportFile("C:\\none.xml", disk, log));
  EXPECT_EQ(log.entries, Entries{"File not found: C:\\none.xml"});
}

TEST_F(DocumentFiles, AFileThatCannotBeReadIsLogged) {
  disk.files["x.xml"] = "<r><a/></r>";
  FaultyFiles locked(disk, kLocked);
  EXPECT_FALSE(document->XMLImportFile("x.xml", locked, log));
  EXPECT_EQ(log.entries, Entries{"I/O error: x.xml"});
  EXPECT_EQ(TreeText(*document), "{}");
}

TEST_F(DocumentFiles, AFileOfNoBytesIsTheEmptyText) {
  disk.files["x.xml"] = "";
  EXPECT_TRUE(document->XMLImportFile("x.xml", disk, log));
  document->SetStopOnLoadError(true);
  EXPECT_FALSE(document->XMLImportFile("x.xml", disk, log));
  EXPECT_EQ(log.entries, Entries{});
}

TEST_F(DocumentFiles, ExportReplacesTheFile) {
  disk.files["x.xml"] = "old";
  document->XMLImport("<r><a>1</a></r>");
  EXPECT_TRUE(document->XMLExportFile("x.xml", disk, log));
  EXPECT_EQ(disk.files["x.xml"], document->XMLExport());
  EXPECT_EQ(log.entries, Entries{});
}

TEST_F(DocumentFiles, StringtoFileWritesTheTextUnchanged) {
  EXPECT_TRUE(Document::StringtoFile("a\nb\xFF", "x.txt", disk, log));
  EXPECT_EQ(disk.files["x.txt"], "a\nb\xFF");
}

TEST_F(DocumentFiles, AnExportThatCannotBeWrittenIsLoggedAndTheOldFileIsWhole) {
  disk.files["x.xml"] = "old";
  document->XMLImport("<r><a>1</a></r>");
  for (const FileFault& fault : {kDiskFull, kReadOnly, kLocked}) {
    FaultyFiles faulty(disk, fault);
    log.unicodeEntries.clear();
    EXPECT_FALSE(document->XMLExportFile("x.xml", faulty, log));
    EXPECT_FALSE(Document::StringtoFile("new", "x.xml", faulty, log));
    // In Unicode, as not every code page has the letter; the byte F3 is another one there.
    const std::u16string entry = u"Error en funci\u00F3n StringtoFile";
    EXPECT_EQ(log.unicodeEntries, (UnicodeEntries{entry, entry}));
    EXPECT_EQ(log.entries, Entries{});
    EXPECT_EQ(disk.files["x.xml"], "old");
  }
}

TEST_F(DocumentFiles, AnExportTooLongForATextIsLoggedAndRaisesNothing) {
  std::string deep;
  for (int i = 0; i < 60000; ++i) deep += "<a>";
  document->XMLImport(deep + "<b/></a>");
  disk.files["x.xml"] = "old";
  EXPECT_FALSE(document->XMLExportFile("x.xml", disk, log));
  EXPECT_EQ(log.unicodeEntries, UnicodeEntries{u"Error en funci\u00F3n StringtoFile"});
  EXPECT_EQ(disk.files["x.xml"], "old");
}

TEST_F(DocumentFiles, StringToFileCreatesAndWithPermissionReplaces) {
  EXPECT_TRUE(StringToFile("x.txt", "one", false, disk, disk, log));
  EXPECT_EQ(disk.files["x.txt"], "one");
  EXPECT_TRUE(StringToFile("x.txt", "two", true, disk, disk, log));
  EXPECT_EQ(disk.files["x.txt"], "two");
  EXPECT_EQ(log.entries, Entries{});
}

TEST_F(DocumentFiles, StringToFileRefusesToReplaceWithoutPermission) {
  disk.files["C:\\x.txt"] = "old";
  EXPECT_FALSE(StringToFile("C:\\x.txt", "new", false, disk, disk, log));
  EXPECT_EQ(log.entries, Entries{"StringToFile: File already exists (C:\\x.txt)"});
  EXPECT_EQ(disk.files["C:\\x.txt"], "old");
}

TEST_F(DocumentFiles, StringToFileLogsNumberAndDescriptionOfAFault) {
  disk.files["x.txt"] = "old";
  FaultyFiles full(disk, kDiskFull);
  EXPECT_FALSE(StringToFile("x.txt", "new", true, full, full, log));
  EXPECT_EQ(log.entries,
            Entries{"StringToFile: Error 112\r\nThere is not enough space on the disk."});
  EXPECT_EQ(disk.files["x.txt"], "old");
}

TEST_F(DocumentFiles, StringToFileRaisesNothing) {
  struct NoMemory : FilesInMemory {
    std::optional<FileFault> ReplaceText(const std::string&, const std::string&) override {
      throw std::bad_alloc();
    }
  } scarce;
  EXPECT_FALSE(StringToFile("x.txt", "new", true, scarce, scarce, log));
  EXPECT_EQ(log.unicodeEntries, UnicodeEntries{u"StringToFile: Error 7\r\nOut of memory"});
  EXPECT_EQ(log.entries, Entries{});
}

TEST_F(DocumentFiles, FetchesAUrlWithEverythingItIsGiven) {
  ScriptedFetch fetch;
  fetch.body = "<r><a>1</a></r>";
  std::string url = "example.com/x.xml";
  EXPECT_TRUE(document->XMLImportHTM(url, 1, "user", "word", "proxy:8080", 7, fetch, log));
  EXPECT_EQ(TreeText(*document), "r{a=1}");
  EXPECT_EQ(url, "<r><a>1</a></r>");
  ASSERT_EQ(fetch.requests.size(), 1u);
  const FetchRequest& request = fetch.requests[0];
  EXPECT_EQ(request.url, "example.com/x.xml");
  EXPECT_EQ(request.protocol, 5);
  EXPECT_EQ(request.userName, "user");
  EXPECT_EQ(request.password, "word");
  EXPECT_EQ(request.proxy, "proxy:8080");
  EXPECT_EQ(request.accessType, 0);
  EXPECT_EQ(request.requestTimeout, 7);
}

TEST_F(DocumentFiles, TheProtocolIsItsAbsoluteValueAndFour) {
  const std::vector<std::pair<int, int>> rows{{0, 4}, {1, 5}, {-1, 5}, {-32768, 32772}};
  for (const auto& [given, asked] : rows) {
    ScriptedFetch fetch;
    std::string url = "u";
    document->XMLImportHTM(url, static_cast<std::int16_t>(given), "", "", "", 1, fetch, log);
    EXPECT_EQ(fetch.requests.at(0).protocol, asked) << given;
  }
}

TEST_F(DocumentFiles, AFailedFetchIsLoggedAndLeavesTheUrl) {
  ScriptedFetch fetch;
  std::string url = "http://example.com/x";
  EXPECT_FALSE(document->XMLImportHTM(url, 0, "", "", "", 1, fetch, log));
  EXPECT_EQ(log.entries, Entries{"I/O error: http://example.com/x"});
  EXPECT_EQ(url, "http://example.com/x");
}

TEST_F(DocumentFiles, AFetchedTextGivesTheResultOfItsReading) {
  ScriptedFetch fetch;
  fetch.body = "<r><a/></r>junk";
  document->SetStopOnLoadError(true);
  std::string url = "u";
  EXPECT_FALSE(document->XMLImportHTM(url, 0, "", "", "", 1, fetch, log));
  EXPECT_EQ(log.entries, Entries{});
  EXPECT_EQ(url, "<r><a/></r>junk");
}

TEST_F(DocumentFiles, TheEntryOfAFailedFetchHidesTheCredentials) {
  ScriptedFetch fetch;
  std::string url = "http://user:secret@example.com/x";
  EXPECT_FALSE(document->XMLImportHTM(url, 0, "", "", "", 1, fetch, log));
  EXPECT_EQ(log.entries, Entries{"I/O error: http://example.com/x"});
  EXPECT_EQ(fetch.requests.at(0).url, "http://user:secret@example.com/x");
}

class RaisingPorts : public FilesInMemory, public UrlFetch {
 public:
  ReadResult ReadText(const std::string&, std::string&) override { throw std::bad_alloc(); }
  std::optional<std::string> Fetch(const FetchRequest&) override {
    throw std::length_error("too long");
  }
};

TEST_F(DocumentFiles, WhatAPortRaisesIsAFailedImport) {
  RaisingPorts ports;
  ports.files["x.xml"] = "<r/>";
  EXPECT_FALSE(document->XMLImportFile("x.xml", ports, log));
  std::string url = "example.com/x";
  EXPECT_FALSE(document->XMLImportHTM(url, 0, "", "", "", 1, ports, log));
  EXPECT_EQ(url, "example.com/x");
  EXPECT_EQ(log.entries, (Entries{"I/O error: x.xml", "I/O error: example.com/x"}));
}

std::string TextOfAllKinds() {
  std::string text =
      "<?xml version=\"2.0\" encoding=\"a long name of an encoding\"?><root a=\"1\">";
  for (int i = 0; i < 20; ++i) {
    text += "<group name=\"" + std::string(80, 'g') + "\"><field>" + std::string(80, 'f') +
            " &lt;</field><leaf\r\n b='2'/></group>";
  }
  return text + "</root>";
}

// Every allocation of an import was made to fail in turn: those of the reader left no entry.
TEST_F(DocumentFiles, MemoryThatRunsOutAnywhereIsAFailedImport) {
  disk.files["x.xml"] = TextOfAllKinds();
  bool imported = false;
  for (int allocation = 0; !imported; ++allocation) {
    const Ref<Document> fresh = Document::Create();
    log.entries.clear();
    ScarceMemory scarce(allocation);
    imported = fresh->XMLImportFile("x.xml", disk, log);
    ASSERT_EQ(log.entries, imported ? Entries{} : Entries{"I/O error: x.xml"}) << allocation;
  }
}

TEST_F(DocumentFiles, MemoryThatRunsOutAnywhereIsAFailedFetch) {
  bool imported = false;
  for (int allocation = 0; !imported; ++allocation) {
    const Ref<Document> fresh = Document::Create();
    log.entries.clear();
    ScriptedFetch fetch;
    fetch.body = TextOfAllKinds();
    std::string url = "example.com/a-name-that-is-long-enough-for-memory.xml";
    ScarceMemory scarce(allocation);
    imported = fresh->XMLImportHTM(url, 0, "", "", "", 1, fetch, log);
    ASSERT_EQ(log.entries.size(), imported ? 0U : 1U) << allocation;
  }
}

}  // namespace
}  // namespace tarvo

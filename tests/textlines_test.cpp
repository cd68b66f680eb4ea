// Text lines over byte queues: q_readLine and q_writeLine.
#include <string>
#include <vector>

#include "core/System.h"
#include "core/Tools.h"
#include "support/TestSupport.h"

namespace {

// The queue the lines are read from.
autoQueue<unsigned char> *reading = nullptr;

// Makes the reading queue one holding bytes.
void installQueue(const std::string &bytes)
{
	reading = new autoQueue<unsigned char>(kSizeLimit);
	for (unsigned char c : bytes)
		reading->Enqueue(c);
}

std::string takeLine()
{
	char *line = q_readLine(reading);
	std::string text(line);
	memFree(line);
	return text;
}

} // namespace

TEST(TextLines, ReadsLinesThenEmptyLinesForEver)
{
	struct Case {
		const char *name;
		std::string bytes;
		std::vector<std::string> lines; // followed by empty lines
	};
	const Case cases[] = {
		{"empty queue", "", {}},
		{"CR LF and LF mixed", "one\r\ntwo\nthree\r\n", {"one", "two", "three"}},
		{"last line without its end", "alpha\r\nbeta", {"alpha", "beta"}},
		{"empty lines kept", "\r\n\nx\r\n", {"", "", "x"}},
		{"bytes pass unchanged", "\203e\203X\203g\t \377\001\r\n", {"\203e\203X\203g\t \377\001"}},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		installQueue(c.bytes);
		for (const std::string &expected : c.lines)
			EXPECT_EQ(takeLine(), expected);
		for (int i = 0; i < 3; i++)
			EXPECT_EQ(takeLine(), "");
		delete reading;
		reading = nullptr;
	}
}

TEST(TextLines, ReadKeepsBytesAfterANul)
{
	// The NUL ends the returned text, but the rest of the line is still
	// consumed: the next line starts where it should.
	installQueue(std::string("a\0b\r\nnext\r\n", 11));
	EXPECT_EQ(takeLine(), "a");
	EXPECT_EQ(takeLine(), "next");
}

TEST(TextLines, ReadFailures)
{
	EXPECT_FATAL(q_readLine(nullptr), "Tools", "q_readLine");
	EXPECT_FATAL((installQueue("ok\r\nbad\rx\r\n"), takeLine(), takeLine()), "Tools", "q_readLine");
	EXPECT_FATAL((installQueue("ok\r"), takeLine()), "autoList", "autoList<unsigned char>::GetElement");
}

TEST(TextLines, WriteAppendsCrLfAndReadsBack)
{
	autoQueue<unsigned char> queue(kSizeLimit);
	const std::string lines[] = {"Hurlbat", "", "-1", "\203e\203X\203g", std::string(3000, 'z')};
	for (const std::string &line : lines)
		q_writeLine(&queue, line.c_str());
	std::string bytes(reinterpret_cast<char *>(queue.list->buffer), queue.list->count);
	EXPECT_EQ(bytes.substr(0, 13), "Hurlbat\r\n\r\n-1");
	EXPECT_EQ(bytes.size(), 7 + 0 + 2 + 6 + 3000 + 5 * 2u);

	reading = &queue;
	for (const std::string &line : lines)
		EXPECT_EQ(takeLine(), line);
	EXPECT_EQ(takeLine(), "");
	reading = nullptr;
}

TEST(TextLines, WriteFailures)
{
	autoQueue<unsigned char> queue(kSizeLimit);
	EXPECT_FATAL(q_writeLine(nullptr, "x"), "Tools", "q_writeLine");
	EXPECT_FATAL(q_writeLine(&queue, nullptr), "Tools", "q_writeLine");
}

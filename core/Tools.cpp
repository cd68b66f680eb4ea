// Text formatting into pool memory, and text lines over byte queues.
#include "core/Tools.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "core/System.h"
#include "kit/kit.h"

// The buffer starts a little larger than the format and doubles until the
// formatted text fits; texts are short, so the first try nearly always wins.
char *xcout(const char *format, ...)
{
	long long n = static_cast<long long>(strlen(format)) + 128;
	for (;;) {
		char *buffer = static_cast<char *>(memAlloc(static_cast<int>(n + 20)));
		va_list args;
		va_start(args, format);
		int length = vsnprintf(buffer, n + 10, format, args);
		va_end(args);
		buffer[n + 10] = 0;
		if (length >= 0 && length <= n)
			return buffer;
		memFree(buffer);
		if (n > 1050000000)
			error2("Tools", __LINE__, "xcout");
		n *= 2;
	}
}

int FittingBytes(const char *cp932, int width)
{
	if (!cp932)
		error2("Tools", __LINE__, "FittingBytes");
	int fitting = 0;
	for (int i = 0; cp932[i] != '\0';) {
		unsigned char lead = static_cast<unsigned char>(cp932[i]);
		// A lead byte of a two-byte character; a text cut inside one ends
		// before it.
		bool pair = kitIsCp932Lead(lead);
		int next = i + (pair && cp932[i + 1] != '\0' ? 2 : 1);
		if (GetDrawStringWidth(cp932, next) > width)
			break;
		fitting = i = next;
	}
	return fitting;
}

// ---------------------------------------------------------------- text lines

char *q_readLine(autoQueue<unsigned char> *queue)
{
	if (!queue)
		error2("Tools", __LINE__, "q_readLine");
	autoList<char> *line = new autoList<char>();
	for (;;) {
		// A queue that has run dry reads as endless line ends: the caller
		// gets empty lines for the lines the text did not have.
		unsigned char c = '\n';
		if (queue->GetCount() > 0)
			c = queue->Dequeue();
		if (c == '\r') {
			// The CR only counts as part of a CR LF pair.
			if (queue->Dequeue() != '\n')
				error2("Tools", __LINE__, "q_readLine");
			break;
		}
		if (c == '\n')
			break;
		line->AddElement(static_cast<char>(c));
	}
	line->AddElement('\0');
	char *text = line->TakeBuffer();
	delete line;
	return text;
}

void q_writeLine(autoQueue<unsigned char> *queue, const char *line)
{
	if (!queue)
		error2("Tools", __LINE__, "q_writeLine");
	if (!line)
		error2("Tools", __LINE__, "q_writeLine");
	for (const char *p = line; *p; p++)
		queue->list->AddElement(static_cast<unsigned char>(*p));
	queue->list->AddElement('\r');
	queue->list->AddElement('\n');
}

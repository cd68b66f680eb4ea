// The trace of the game's calls (kit/CallTrace.cpp), for tests: every kit
// operation it names adds its line through KIT_TRACE.
#pragma once

// Whether the trace is on (kitTraceCalls): read inline by KIT_TRACE, so
// that a trace that is off costs one test per call. Only kit/CallTrace.cpp
// changes it.
extern const bool &kitTracing;
void kitTraceCall(const char *format, ...) __attribute__((format(printf, 1, 2)));
// The text in double quotes with its line ends written as \n; valid until
// the next call.
const char *kitTraceQuote(const char *text);
#define KIT_TRACE(...)                                                                             \
	do {                                                                                       \
		if (kitTracing)                                                                    \
			kitTraceCall(__VA_ARGS__);                                                 \
	} while (0)

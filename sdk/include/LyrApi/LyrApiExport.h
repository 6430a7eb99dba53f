#pragma once

// The shared library LyrApi is built with every symbol hidden; only what is marked LYRAPI_EXPORT
// can be reached from outside it. LYRAPI_INTERNAL keeps a member of an exported class inside the
// library: the constructors and parts that only the SDK itself uses.
#define LYRAPI_EXPORT __attribute__((visibility("default")))
#define LYRAPI_INTERNAL __attribute__((visibility("hidden")))

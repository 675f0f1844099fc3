/*
 * Switches the glossary to its compressed form, then loads the embedded "Glossary" resource into
 * it through an in-memory stream.
 */
#include "i18n/ProgramGlossary.h"

#include "i18n/Glossary.h"
#include "platform/CompressedWrapper.h"
#include "platform/MemoryStream.h"
#include "platform/Resources.h"

// Compression is switched on before the resource lookup, so it stays switched on even when this
// returns false.
bool LoadProgramGlossary(CTGlossary& glossary) {
  CTGlossary::SetCompression(true, kCompressedMagic);
  const auto bytes = CTResources::Find("Glossary");
  if (!bytes) return false;
  CTMemoryStream stream(*bytes);
  return glossary.Load(stream, true, "Glossary", false);
}

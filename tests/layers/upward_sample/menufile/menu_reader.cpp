// The file format reaching up to the document: what the layer check is to find.
#include "menufile/menu_reader.h"

#include <string>

#include "document/menu_import.h"
#include "model/menu_tree.h"

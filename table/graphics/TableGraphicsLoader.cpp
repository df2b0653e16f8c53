#include "table/graphics/TableGraphicsLoader.h"

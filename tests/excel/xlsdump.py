# Prints what a reader of Excel 97-2003 files that is not LibreOffice finds in a workbook:
# its format, its sheets, and every non-empty cell of each sheet with the font name and the number
# format of its cell.
import json
import sys

import xlrd


def column(c):
    name = ""
    c += 1
    while c:
        c, r = divmod(c - 1, 26)
        name = chr(65 + r) + name
    return name


book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
out = {"biff": book.biff_version, "sheets": book.sheet_names(), "cells": {}, "fonts": {}, "formats": {}}
for sheet in book.sheets():
    for r in range(sheet.nrows):
        for c in range(sheet.ncols):
            value = sheet.cell_value(r, c)
            if value == "":
                continue
            address = "%s!%s%d" % (sheet.name, column(c), r + 1)
            out["cells"][address] = value
            xf = book.xf_list[sheet.cell_xf_index(r, c)]
            out["fonts"][address] = book.font_list[xf.font_index].name
            out["formats"][address] = book.format_map[xf.format_key].format_str
print(json.dumps(out, ensure_ascii=False))

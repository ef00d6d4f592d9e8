"""Prints what xlrd reads from a spreadsheet file, one fact a line, for the writer's tests to compare."""
import sys

import xlrd

book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
sheet = book.sheet_by_index(0)
print("codepage", book.codepage)
for r in range(sheet.nrows):
    for c in range(sheet.ncols):
        cell = sheet.cell(r, c)
        if cell.ctype == xlrd.XL_CELL_EMPTY:
            continue
        xf = book.xf_list[cell.xf_index]
        font = book.font_list[xf.font_index]
        fmt = book.format_map[xf.format_key].format_str
        if cell.ctype == xlrd.XL_CELL_TEXT:
            print("text", r, c, cell.value)
        elif cell.ctype == xlrd.XL_CELL_DATE:
            print("date", r, c, "%04d-%02d-%02d %02d:%02d:%02d" % xlrd.xldate_as_tuple(cell.value, book.datemode))
        else:
            print("number", r, c, repr(cell.value))
        print("font", r, c, font.name, font.height, "bold" if font.bold else "plain")
        print("format", r, c, fmt)
for c, info in sorted(sheet.colinfo_map.items()):
    print("width", c, info.width)
for row, _, _ in sheet.horizontal_page_breaks:
    print("break", row)

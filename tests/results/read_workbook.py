#!/usr/bin/python3
"""Reads a workbook with openpyxl, a reader that is not ours, and prints what
the tests check, one fact a line:

  sheet <title> freeze=<cell> filter=<range> rows=<max_row> columns=<max_column>
  column <letter> width=<width> hidden=<0|1>
  <cell> <type> <number format> <bold|-> <value> [<cached value>]

Values are printed with repr(); <type> is openpyxl's data type (s text,
n number, f formula). A formula's cached value comes from a second reading
with data_only. For workbooks of a million rows, read in read-only mode:
--sheets prints only the sheet lines (rows from each sheet's dimension),
--rows those and the last sheet's rows. --csv prints the first sheet as CSV
lines, as a spreadsheet user would convert it.
"""
import csv
import sys

import openpyxl


def main():
    mode = sys.argv[1]
    path = sys.argv[2]
    if mode in ("--sheets", "--rows"):
        book = openpyxl.load_workbook(path, read_only=True)
        for sheet in book.worksheets:
            print(f"sheet {sheet.title} rows={sheet.max_row} columns={sheet.max_column}")
        if mode == "--rows":
            for row in book.worksheets[-1].iter_rows(values_only=True):
                print("row " + " ".join(repr(v) for v in row))
        return
    if mode == "--csv":
        book = openpyxl.load_workbook(path, data_only=True, read_only=True)
        writer = csv.writer(sys.stdout, lineterminator="\n")
        for row in book.worksheets[0].iter_rows(values_only=True):
            writer.writerow(["" if v is None else v for v in row])
        return
    book = openpyxl.load_workbook(path)
    cached = openpyxl.load_workbook(path, data_only=True)
    for sheet in book.worksheets:
        print(f"sheet {sheet.title} freeze={sheet.freeze_panes} filter={sheet.auto_filter.ref} "
              f"rows={sheet.max_row} columns={sheet.max_column}")
        for letter, dimension in sorted(sheet.column_dimensions.items()):
            print(f"column {letter} width={dimension.width:.2f} hidden={int(bool(dimension.hidden))}")
        values = cached[sheet.title]
        for row in sheet.iter_rows():
            for cell in row:
                if cell.value is None:
                    continue
                line = (f"{cell.coordinate} {cell.data_type} {cell.number_format} "
                        f"{'bold' if cell.font.b else '-'} {cell.value!r}")
                if cell.data_type == "f":
                    line += f" {values[cell.coordinate].value!r}"
                print(line)


if __name__ == "__main__":
    main()

/* The xlsx comparison of `make bench`, C side: writes the orders table of
 * a SQLite database with libxlsxwriter in its constant-memory mode, the
 * same cells lumar-export writes: a bold caption row, then per row numbers
 * for Id, Qty, Price and Amount, text for Customer and City, OrderDate as a
 * date in the format m/d/yyyy and Paid as a Boolean.
 *
 * Usage: xlsx_libxlsxwriter DATABASE OUTPUT */

#include <sqlite3.h>
#include <stdio.h>
#include <stdlib.h>
#include <xlsxwriter.h>

int main(int argc, char **argv) {
    if (argc != 3) {
        fputs("usage: xlsx_libxlsxwriter DATABASE OUTPUT\n", stderr);
        return 2;
    }
    sqlite3 *db;
    sqlite3_stmt *st;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READONLY, NULL) != SQLITE_OK ||
        sqlite3_prepare_v2(db, "SELECT Id, Customer, City, Qty, Price, Amount, OrderDate, Paid FROM orders", -1, &st,
                           NULL) != SQLITE_OK) {
        fprintf(stderr, "xlsx_libxlsxwriter: %s\n", sqlite3_errmsg(db));
        return 1;
    }
    lxw_workbook_options options = {.constant_memory = LXW_TRUE, .tmpdir = NULL};
    lxw_workbook *book = workbook_new_opt(argv[2], &options);
    lxw_worksheet *sheet = workbook_add_worksheet(book, "Sheet 1");
    lxw_format *bold = workbook_add_format(book);
    format_set_bold(bold);
    lxw_format *date = workbook_add_format(book);
    format_set_num_format(date, "m/d/yyyy");
    for (int c = 0; c < 8; ++c) worksheet_write_string(sheet, 0, (lxw_col_t)c, sqlite3_column_name(st, c), bold);
    lxw_row_t r = 1;
    while (sqlite3_step(st) == SQLITE_ROW) {
        worksheet_write_number(sheet, r, 0, sqlite3_column_double(st, 0), NULL);
        worksheet_write_string(sheet, r, 1, (const char *)sqlite3_column_text(st, 1), NULL);
        worksheet_write_string(sheet, r, 2, (const char *)sqlite3_column_text(st, 2), NULL);
        worksheet_write_number(sheet, r, 3, sqlite3_column_double(st, 3), NULL);
        worksheet_write_number(sheet, r, 4, sqlite3_column_double(st, 4), NULL);
        worksheet_write_number(sheet, r, 5, sqlite3_column_double(st, 5), NULL);
        int y, m, d;
        sscanf((const char *)sqlite3_column_text(st, 6), "%d-%d-%d", &y, &m, &d);
        lxw_datetime dt = {y, m, d, 0, 0, 0};
        worksheet_write_datetime(sheet, r, 6, &dt, date);
        worksheet_write_boolean(sheet, r, 7, sqlite3_column_int(st, 7), NULL);
        ++r;
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    lxw_error err = workbook_close(book);
    if (err != LXW_NO_ERROR) {
        fprintf(stderr, "xlsx_libxlsxwriter: %s\n", lxw_strerror(err));
        return 1;
    }
    return 0;
}

// The workbook comparison of `make bench`, Java side: writes the orders
// table of a SQLite database to an XLS file with Apache POI's HSSF, the
// same cells lumar-export writes: a bold caption row, then per row numbers
// for Id, Qty, Price and Amount, text for Customer and City, OrderDate as a
// date in the format m/d/yyyy and Paid as a Boolean.
//
// Usage: java XlsPoi DATABASE OUTPUT (compiled by scripts/bench)

import java.io.FileOutputStream;
import java.sql.Connection;
import java.sql.DriverManager;
import java.sql.ResultSet;
import java.sql.ResultSetMetaData;
import java.sql.Statement;
import java.time.LocalDate;

import org.apache.poi.hssf.usermodel.HSSFWorkbook;
import org.apache.poi.ss.usermodel.CellStyle;
import org.apache.poi.ss.usermodel.Font;
import org.apache.poi.ss.usermodel.Row;
import org.apache.poi.ss.usermodel.Sheet;

public class XlsPoi {
    // Day 0 of the workbook's date system is 30 December 1899.
    private static final long EPOCH_OFFSET = LocalDate.of(1899, 12, 30).toEpochDay();

    public static void main(String[] args) throws Exception {
        try (Connection con = DriverManager.getConnection("jdbc:sqlite:" + args[0]);
             HSSFWorkbook book = new HSSFWorkbook()) {
            Sheet sheet = book.createSheet("Sheet 1");
            CellStyle caption = book.createCellStyle();
            Font bold = book.createFont();
            bold.setBold(true);
            caption.setFont(bold);
            CellStyle date = book.createCellStyle();
            date.setDataFormat(book.createDataFormat().getFormat("m/d/yyyy"));

            Statement st = con.createStatement();
            ResultSet rs = st.executeQuery(
                "SELECT Id, Customer, City, Qty, Price, Amount, OrderDate, Paid FROM orders");
            ResultSetMetaData md = rs.getMetaData();
            Row head = sheet.createRow(0);
            for (int c = 0; c < md.getColumnCount(); c++) {
                head.createCell(c).setCellValue(md.getColumnName(c + 1));
                head.getCell(c).setCellStyle(caption);
            }
            int r = 1;
            while (rs.next()) {
                Row row = sheet.createRow(r++);
                row.createCell(0).setCellValue(rs.getLong(1));
                row.createCell(1).setCellValue(rs.getString(2));
                row.createCell(2).setCellValue(rs.getString(3));
                row.createCell(3).setCellValue(rs.getLong(4));
                row.createCell(4).setCellValue(rs.getDouble(5));
                row.createCell(5).setCellValue(rs.getDouble(6));
                row.createCell(6).setCellValue(LocalDate.parse(rs.getString(7)).toEpochDay() - EPOCH_OFFSET);
                row.getCell(6).setCellStyle(date);
                row.createCell(7).setCellValue(rs.getLong(8) != 0);
            }
            try (FileOutputStream out = new FileOutputStream(args[1])) {
                book.write(out);
            }
        }
    }
}

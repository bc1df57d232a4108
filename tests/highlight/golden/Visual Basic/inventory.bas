Attribute VB_Name = "Inventory"
Option Explicit

' Keeps a small stock list and reports items that run low.
Private Type StockItem
    Name As String
    Count As Integer
    Price As Currency
End Type

Private Items() As StockItem
Private Const LOW_MARK = 5

Public Sub AddItem(ByVal itemName As String, ByVal qty As Integer, price As Double)
    Dim n As Long
    n = UBound(Items) + 1
    ReDim Preserve Items(n)
    Items(n).Name = Trim$(itemName)
    Items(n).Count = qty
    Items(n).Price = CCur(price * 1.5E2 / 100)
End Sub

Public Function LowStock() As String
    Dim i As Integer, report As String
    For i = LBound(Items) To UBound(Items)
        If Items(i).Count <= LOW_MARK And Items(i).Count <> 0 Then
            report = report & Items(i).Name & " (" & CStr(Items(i).Count) & ")" & vbCrLf
        ElseIf Items(i).Count >= 100 Then
            Debug.Print "plenty of """ & Items(i).Name & """"
        End If
    Next i
    If Len(report) = 0 Then report = "nothing low on " & Format(#1/1/2000#, "yyyy-mm-dd")
    LowStock = report
End Function

Sub Main()
    On Error GoTo Failed
    AddItem "Bolt", 3, 0.25: AddItem "Nut", 120, 0.1
    MsgBox LowStock(), vbInformation, "Stock"
    Exit Sub
Failed:
    MsgBox "Error " & Err.Number & ": " & Err.Description  ' keep going
End Sub

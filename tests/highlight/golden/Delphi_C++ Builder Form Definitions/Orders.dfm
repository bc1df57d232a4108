object OrdersForm: TOrdersForm
  Left = 192
  Top = 107
  Width = 640
  Height = 480
  Caption = 'Open orders ('#39'today'#39')'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  OldCreateOrder = False
  Scaled = True
  PixelsPerInch = 96
  TextHeight = 13
  { a designer note that
    runs over two lines }
  object Grid: TDBGrid
    Align = alClient
    Options = [dgTitles, dgIndicator, dgColumnResize]
    TitleFont.Color = $00FF8000
    Columns = <
      item
        Expanded = False
        FieldName = 'CUSTOMER'
        Width = 1.5E2
      end>
  end
  object Memo: TMemo
    Lines.Strings = (
      'It''s line one'
      'Line two'#13#10'and three')
    ScrollBars = ssVertical
  end
  object EndButton: TButton
    Caption = '&End'
    ModalResult = 2
  end
end

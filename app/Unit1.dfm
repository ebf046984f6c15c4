object Form1: TForm1
  Left = 441
  Top = 204
  Width = 760
  Height = 602
  Caption = 'Zwikko  3.0 '#8211' Memory f'#252'r zwei'
  Color = clTeal
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Menu = MainMenu1
  OldCreateOrder = False
  Visible = True
  WindowState = wsMaximized
  OnClose = OnClose
  OnMouseDown = OnMouseDown
  OnPaint = OnPaint
  OnResize = OnResize
  PixelsPerInch = 96
  TextHeight = 13
  object MainMenu1: TMainMenu
    Left = 8
    Top = 8
    object Datei1: TMenuItem
      Caption = 'Spiel'
      object neu1: TMenuItem
        Caption = 'neu'
        OnClick = neu1Click
      end
      object Ende1: TMenuItem
        Caption = 'Ende'
        OnClick = Ende1Click
      end
    end
  end
end

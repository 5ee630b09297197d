object Form1: TForm
  Buttons = <
    item
      inline = 1
      Object = 'x'
    end>
end
